// The layout of a class's dual interface, shared by every ClassBuilder (binding.h).
#include "frame/binding.h"

namespace MorielCommuns14 {

// The declared type is settled first because each vtable entry is made from the description as it
// stands at that moment. The dispid is still 0 then, and build() fills it in once every member is
// known.
void ClassBuilderBase::addField(std::string_view name, const binding::Extras& x, TypeRef type, Handler get,
                                Handler let, EntryMaker getEntry, EntryMaker letEntry) {
  type = x.type.value_or(type);
  FuncDesc g{name, InvokeKind::Get, 0, type, {}, get};
  g.vtableEntry = getEntry(g);
  FuncDesc l{name, InvokeKind::Let, 0, type, {ParamDesc{"RHS", type}}, let};
  l.vtableEntry = letEntry(l);
  entries_.push_back(Entry{Kind::Field, x.id, SlotOrder::GetLet, std::move(g), std::move(l)});
}

void ClassBuilderBase::addMethod(std::string_view name, const binding::Extras& x, TypeRef type,
                                 std::vector<ParamDesc> params, Handler handler, EntryMaker entry) {
  FuncDesc f{name, InvokeKind::Method, 0, x.type.value_or(type), std::move(params), handler};
  f.vtableEntry = entry(f);
  entries_.push_back(Entry{Kind::Method, x.id, SlotOrder::GetLet, std::move(f), std::nullopt});
}

void ClassBuilderBase::addProperty(std::string_view name, const binding::Extras& x, TypeRef type,
                                   std::vector<ParamDesc> getParams, Handler get, EntryMaker getEntry,
                                   std::vector<ParamDesc> letParams, Handler let, EntryMaker letEntry) {
  type = x.type.value_or(type);
  std::optional<FuncDesc> l;
  if (let != nullptr) {
    // The value is the Let's last parameter, so an As on the property retypes it too, replacing
    // even a type given with arg(...).as(...).
    letParams.back().type = type;
    l = FuncDesc{name, InvokeKind::Let, 0, type, std::move(letParams), let};
    l->vtableEntry = letEntry(*l);
  }
  FuncDesc g{name, InvokeKind::Get, 0, type, std::move(getParams), get};
  g.vtableEntry = getEntry(g);
  entries_.push_back(Entry{Kind::Property, x.id, x.order, std::move(g), std::move(l)});
}

// Works on copies of the entries, in three passes: forward for field and method identifiers,
// backward for property identifiers, then forward again to lay out the slots.
Members ClassBuilderBase::build() const {
  std::vector<int32_t> ids(entries_.size());
  int32_t nextField = kFirstFieldDispid, nextMethod = kFirstMethodDispid;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.kind == Kind::Property) continue;
    int32_t& next = e.kind == Kind::Field ? nextField : nextMethod;
    ids[i] = e.id.value_or(next);
    // A fixed Id restarts the count: a field given 0x40030005 makes the next field 0x40030006.
    next = ids[i] + 1;
  }
  int32_t nextProperty = kLastPropertyDispid;
  // Walking from the end gives the last property the base value. Of A, B, C without Ids, C gets
  // 0x68030000, B 0x68030001 and A 0x68030002.
  for (size_t i = entries_.size(); i-- > 0;) {
    const Entry& e = entries_[i];
    if (e.kind != Kind::Property) continue;
    ids[i] = e.id.value_or(nextProperty);
    nextProperty = ids[i] + 1;
  }

  Members out, last;
  for (size_t i = 0; i < entries_.size(); ++i) {
    FuncDesc get = entries_[i].get;
    get.dispid = ids[i];
    // Methods and read-only properties take one slot, whatever their order says.
    if (!entries_[i].let) {
      out.push_back(std::move(get));
      continue;
    }
    FuncDesc let = *entries_[i].let;
    let.dispid = ids[i];
    switch (entries_[i].order) {
      case SlotOrder::GetLet:
        out.push_back(std::move(get));
        out.push_back(std::move(let));
        break;
      case SlotOrder::LetGet:
        out.push_back(std::move(let));
        out.push_back(std::move(get));
        break;
      case SlotOrder::GetLetLast:
        out.push_back(std::move(get));
        last.push_back(std::move(let));
        break;
    }
  }
  // Held-back Lets keep their declaration order. With A as GetLetLast and then B as GetLet, the
  // slots are A Get, B Get, B Let, A Let.
  for (auto& f : last) out.push_back(std::move(f));
  return out;
}

}  // namespace MorielCommuns14
