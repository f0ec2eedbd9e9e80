/*
 * Expands each property into one or two function descriptions in slot order, holding back the Lets
 * marked GetLetLast until the end.
 */
#include "registry/property.h"

namespace MorielCommuns14 {

Members propertyMembers(std::initializer_list<PropertyDef> props) {
  Members out;
  Members deferred;
  // With three properties the first gets kLastPropertyDispid + 2 and the third kLastPropertyDispid
  // itself; an empty list gives an empty table.
  int32_t dispid = kLastPropertyDispid + static_cast<int32_t>(props.size()) - 1;
  for (const PropertyDef& p : props) {
    FuncDesc get{p.name, InvokeKind::Get, dispid, p.type, {}, p.get};
    // Reads dispid by reference, so it must run before the decrement for the Let to share its
    // Get's identifier.
    auto let = [&] {
      return FuncDesc{p.name, InvokeKind::Let, dispid, p.type, {ParamDesc{.name = p.letParam, .type = p.type}}, p.let};
    };
    switch (p.order) {
      case SlotOrder::GetLet:
        out.push_back(get);
        out.push_back(let());
        break;
      case SlotOrder::LetGet:
        out.push_back(let());
        out.push_back(get);
        break;
      case SlotOrder::GetOnly:
        out.push_back(get);
        break;
      case SlotOrder::GetLetLast:
        out.push_back(get);
        deferred.push_back(let());
        break;
    }
    --dispid;
  }
  out.insert(out.end(), deferred.begin(), deferred.end());
  return out;
}

}  // namespace MorielCommuns14
