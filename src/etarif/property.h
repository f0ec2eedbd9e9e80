// Member tables of the e-tariff classes: a stored property is a Get and a Let of one field, sharing one
// dispatch identifier, in the slot order the interface gives.
#pragma once
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/binding.h"

namespace MorielCommuns14::etarif {

inline ParamDesc param(std::string_view name, TypeRef type, bool byref = false) {
  return ParamDesc{name, type, byref, false, std::nullopt};
}

inline ParamDesc optionalParam(std::string_view name, TypeRef type, bool byref, Variant defaultValue) {
  return ParamDesc{name, type, byref, true, std::move(defaultValue)};
}

enum SlotOrder { GetFirst, LetFirst };

template <auto M>
std::vector<FuncDesc> property(std::string_view name, int32_t dispid, std::string_view letParam,
                               SlotOrder order = GetFirst) {
  using MP = MemberPointer<decltype(M)>;
  constexpr TypeRef type = VarTraits<typename MP::Type>::type;
  FuncDesc get{name, InvokeKind::Get, dispid, type, {}, &getField<M>};
  FuncDesc let{name, InvokeKind::Let, dispid, type, {param(letParam, type)}, &letField<M>};
  if (order == LetFirst) return {std::move(let), std::move(get)};
  return {std::move(get), std::move(let)};
}

inline Members joinMembers(std::initializer_list<std::vector<FuncDesc>> groups) {
  Members all;
  for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
  return all;
}

}  // namespace MorielCommuns14::etarif
