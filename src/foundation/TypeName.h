#pragma once
// Names of game types as the logs and created objects show them: the full name with dots between
// namespaces ("Zorvan.Android.UserData") and the short name without them ("UserData").
#include <string>
#include <typeinfo>

namespace foundation {

std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeNameOf() {
  static const std::string name = FullTypeName(typeid(T));
  return name;
}
template <class T>
const std::string& ShortTypeNameOf() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace foundation
