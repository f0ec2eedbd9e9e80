// A member's slot in a dual interface's vtable, found as a compiled client's header places it: the vtable
// offset the object's type information gives the member. For the Windows clients that call the server's
// slots without a header of its interfaces.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace mc14test {

struct DualSlot {
  IUnknown* dual = nullptr;  // the dual interface, AddRef'd: release it
  void* function = nullptr;  // null when the object has no such member

  template <class F>
  F as() const {
    return reinterpret_cast<F>(function);
  }
};

inline DualSlot dualSlot(IDispatch* d, const wchar_t* name, INVOKEKIND kind) {
  DualSlot slot;
  ITypeInfo* dispatchInfo = nullptr;
  if (d == nullptr || FAILED(d->GetTypeInfo(0, LOCALE_USER_DEFAULT, &dispatchInfo))) return slot;
  TYPEATTR* attr = nullptr;
  dispatchInfo->GetTypeAttr(&attr);
  const IID iid = attr->guid;
  dispatchInfo->ReleaseTypeAttr(attr);
  // A dual interface is listed as its dispatch view; its vtable view is the reference -1.
  HREFTYPE ref;
  ITypeInfo* iface = nullptr;
  const bool found = SUCCEEDED(dispatchInfo->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref)) &&
                     SUCCEEDED(dispatchInfo->GetRefTypeInfo(ref, &iface));
  dispatchInfo->Release();
  if (!found) return slot;
  if (SUCCEEDED(d->QueryInterface(iid, reinterpret_cast<void**>(&slot.dual)))) {
    iface->GetTypeAttr(&attr);
    for (UINT i = 0; i < attr->cFuncs && slot.function == nullptr; ++i) {
      FUNCDESC* fd = nullptr;
      if (FAILED(iface->GetFuncDesc(i, &fd))) continue;
      BSTR member = nullptr;
      iface->GetDocumentation(fd->memid, &member, nullptr, nullptr, nullptr);
      if (fd->invkind == kind && member != nullptr && std::wstring(member) == name) {
        void* const* vtbl = *reinterpret_cast<void* const* const*>(slot.dual);
        slot.function = vtbl[static_cast<size_t>(fd->oVft) / sizeof(void*)];
      }
      SysFreeString(member);
      iface->ReleaseFuncDesc(fd);
    }
    iface->ReleaseTypeAttr(attr);
  }
  iface->Release();
  return slot;
}

}  // namespace mc14test
