// The non-template half of the typed vtable entries: what every entry shares, once.
#include "frame/vtable_entry.h"

namespace MorielCommuns14::vtable {

String textIn(const char16_t* bstr) { return String(textOf(bstr)); }

void textOut(char16_t** at, const String& text) {
  char16_t* copy = services.newText(text);
  services.freeText(*at);
  *at = copy;
}

void assignText(String& to, String&& from) noexcept { to = std::move(from); }

const void* choose(const FuncDesc& f, std::span<const NativeForm> forms, VarType result, Declared* declared,
                   TypeRef* params, const void* entry) {
  if (f.params.size() != forms.size()) return nullptr;
  for (size_t i = 0; i < forms.size(); ++i)
    if (f.params[i].byref != forms[i].byref || f.params[i].type.vt != forms[i].vt) return nullptr;
  // A Let gives nothing back; a Get or method gives its declared type, or nothing when it declares none.
  const VarType declaredResult = f.kind == InvokeKind::Let ? VarType::Empty : f.type.vt;
  if (declaredResult != result) return nullptr;
  if (declared == nullptr) return entry;  // nothing converts by its declared type
  auto same = [](const TypeRef& x, const TypeRef& y) {
    return x.vt == y.vt && x.element == y.element && x.name == y.name;
  };
  if (declared->bound) {
    if (!same(declared->result, f.type)) return nullptr;
    for (size_t i = 0; i < forms.size(); ++i)
      if (!same(params[i], f.params[i].type)) return nullptr;
    return entry;
  }
  declared->result = f.type;
  for (size_t i = 0; i < forms.size(); ++i) params[i] = f.params[i].type;
  declared->bound = true;
  return entry;
}

}  // namespace MorielCommuns14::vtable
