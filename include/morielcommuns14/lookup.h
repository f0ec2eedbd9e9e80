// Late binding's lookups, behind every face (Object::GetIDsOfNames and Invoke, the Windows server's
// IDispatch, the host, the Python module): a member by name, a function by identifier and kind, a
// parameter by name. Nothing else finds a member.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <string_view>

#include <morielcommuns14/typelib.h>

namespace MorielCommuns14 {

// The member a name reaches, as its first function in slot order (a property's Get before its
// Let). Names are compared without regard to case, accented capitals included ("LS_BT_CRÉER" is
// "ls_bt_créer"). Null when the class has no member of that name.
MC14_EXPORT const FuncDesc* findMember(const ClassInfo& c, std::u16string_view name);
// The function a call of this kind reaches, as Object::Invoke finds it: a Get may read a method's
// result, a call may reach a property that takes arguments, a Let only a Let. Null when none.
MC14_EXPORT const FuncDesc* findFunction(const ClassInfo& c, int32_t dispid, InvokeKind kind);
// A parameter's place by its name, compared as member names are; -1 when the function has none.
MC14_EXPORT int findParameter(const FuncDesc& f, std::u16string_view name);

}  // namespace MorielCommuns14
