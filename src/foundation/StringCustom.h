#pragma once
// Text helpers of both library generations. Positions count from 1 and, like lengths, count
// 16-bit text units. An absent text is the empty text; absent array elements are nullopt.
#include <optional>
#include <string>
#include <vector>

#include "engine/Xml.h"
#include "foundation/TextOf.h"

namespace foundation {

using TextArray = std::vector<std::optional<std::string>>;
using ValueArray = std::vector<Value>;

// What the two generations share.
class TextHelpers {
 public:
  // The non-empty parts in order.
  static std::string Append(const TextArray& texts);
  static std::string Append(const ValueArray& values);

  static std::string SubstringLeft(const std::string& target, int length);
  static std::string SubstringRight(const std::string& target, int length);
  static std::string SubstringMiddle(const std::string& target, int start);
  static std::string SubstringMiddle(const std::string& target, int start, int length);

  // Equal with ASCII letter case ignored.
  static bool CompareLikeSize(const std::string& a, const std::string& b);
  static bool HasString(const std::string& target, const std::string& word);
};

}  // namespace foundation

namespace Zorvan {

class StringCustom : public foundation::TextHelpers {
 public:
  static constexpr const char* ReplaceWord = "#";

  using TextHelpers::Append;
  // `top` and then the non-empty texts; the empty text when `top` or the array is empty.
  static std::string Append(const std::string& top, const foundation::TextArray& texts);

  // Replaces the markers #0, #1, ... by the non-empty elements of `after`, from the highest
  // number down; a marker is its whole number, so the text for #1 never lands inside #10.
  static std::string OrderReplace(const std::string& before, const foundation::TextArray& after);

  // The record the XML text describes (engine/Xml.h: one child element per field of T). Text
  // that is no XML or does not fit T throws engine::XmlError to the caller.
  template <class T>
  static T ToXmlObject(const std::string& objectData) {
    return engine::XmlRead<T>(objectData);
  }
};

}  // namespace Zorvan

namespace Velmora::Basic {

class String : public foundation::TextHelpers {};

}  // namespace Velmora::Basic
