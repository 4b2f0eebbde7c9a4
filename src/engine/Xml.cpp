/*
 * Turns an XML text into a tree of XmlElement by recursive descent. One cursor runs over a view of
 * the caller's text; a parsing step starts at the cursor and leaves it just past what it consumed,
 * so steps chain without handing positions around. Names, values and character data are copied, so
 * the tree does not depend on the text afterwards. The first thing that does not fit throws an
 * XmlError with the byte offset, and no partial tree comes back.
 */
#include "engine/Xml.h"

#include <cctype>

#include "engine/Utf8.h"

namespace engine {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  XmlElement Document() {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte order mark
    SkipMisc();
    if (!Peek('<')) Fail("no root element");
    XmlElement root = Element(1);
    SkipMisc();
    if (pos_ != s_.size()) Fail("text after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw XmlError("xml: " + why + " at " + std::to_string(pos_));
  }
  bool Peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  // The cursor never passes the end of the text, which substr needs; at the end the view is empty
  // and matches no word.
  bool StartsWith(std::string_view w) const { return s_.substr(pos_, w.size()) == w; }
  void Expect(std::string_view w) {
    if (!StartsWith(w)) Fail("expected " + std::string(w));
    pos_ += w.size();
  }
  void SkipSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  void SkipPast(std::string_view end) {
    size_t at = s_.find(end, pos_);
    if (at == std::string_view::npos) Fail("unterminated " + std::string(end));
    pos_ = at + end.size();
  }
  // Declarations, comments, processing instructions and space between elements.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (StartsWith("<?")) {
        SkipPast("?>");
      } else if (StartsWith("<!--")) {
        SkipPast("-->");
      } else if (StartsWith("<!DOCTYPE")) {
        SkipPast(">");
      } else {
        return;
      }
    }
  }
  static bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == ':' || static_cast<unsigned char>(c) >= 0x80;
  }
  std::string Name() {
    size_t start = pos_;
    while (pos_ < s_.size() && NameChar(s_[pos_])) ++pos_;
    if (pos_ == start) Fail("expected a name");
    return std::string(s_.substr(start, pos_ - start));
  }
  // Starts on the '&' and appends what the reference stands for to out, so attribute values and
  // element text share it.
  void Entity(std::string& out) {
    size_t end = s_.find(';', pos_);
    if (end == std::string_view::npos || end - pos_ > 12) Fail("bad entity");
    std::string_view e = s_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (e == "lt") {
      out += '<';
    } else if (e == "gt") {
      out += '>';
    } else if (e == "amp") {
      out += '&';
    } else if (e == "quot") {
      out += '"';
    } else if (e == "apos") {
      out += '\'';
    } else if (e.size() > 1 && e[0] == '#') {
      // For "&#x41;" e is "#x41", the digits are "41" in base 16 and cp is 65, an 'A'; "&#65;"
      // gives the same.
      bool hex = e[1] == 'x';
      std::string_view digits = e.substr(hex ? 2 : 1);
      uint32_t cp = 0;
      auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      // The digits must be used up entirely; zero, surrogates and values above 0x10FFFF are no XML
      // characters.
      if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || cp == 0 ||
          cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        Fail("bad character reference");
      AppendUtf8(out, static_cast<char32_t>(cp));
    } else {
      Fail("unknown entity");
    }
  }
  std::string AttributeValue() {
    if (!Peek('"') && !Peek('\'')) Fail("expected a quoted value");
    char quote = s_[pos_++];
    std::string out;
    while (pos_ < s_.size() && s_[pos_] != quote) {
      if (s_[pos_] == '<') Fail("'<' in a value");
      if (s_[pos_] == '&') {
        Entity(out);
      } else {
        out += s_[pos_++];
      }
    }
    if (pos_ >= s_.size()) Fail("unterminated value");
    ++pos_;
    return out;
  }
  XmlElement Element(int depth) {
    // The root has depth 1, so 256 levels pass and the 257th throws; this bounds the recursion and
    // with it the call stack.
    if (depth > kMaxXmlDepth) Fail("nested too deep");
    Expect("<");
    XmlElement e;
    e.name = Name();
    for (;;) {
      SkipSpace();
      if (StartsWith("/>")) {
        pos_ += 2;
        return e;
      }
      if (Peek('>')) {
        ++pos_;
        break;
      }
      std::string key = Name();
      SkipSpace();
      Expect("=");
      SkipSpace();
      e.attributes.emplace_back(std::move(key), AttributeValue());
    }
    for (;;) {
      if (pos_ >= s_.size()) Fail("unterminated element " + e.name);
      if (StartsWith("</")) {
        pos_ += 2;
        if (Name() != e.name) Fail("mismatched end of " + e.name);
        SkipSpace();
        Expect(">");
        return e;
      }
      // Comments and CDATA also begin with '<', so they are tested before the plain '<' that
      // starts a child.
      if (StartsWith("<!--")) {
        SkipPast("-->");
      } else if (StartsWith("<![CDATA[")) {
        // Nine characters open the section and three close it: in "<![CDATA[a<b]]>" at 0, start is
        // 9, the cursor ends at 15, and 15 - 3 - 9 = 3 characters are kept.
        size_t start = pos_ + 9;
        SkipPast("]]>");
        e.text.append(s_.substr(start, pos_ - 3 - start));
      } else if (StartsWith("<?")) {
        SkipPast("?>");
      } else if (Peek('<')) {
        e.children.push_back(Element(depth + 1));
      } else if (Peek('&')) {
        Entity(e.text);
      } else {
        // Text around children is joined and spaces stay: "<a>x<b/> y</a>" gives "x y".
        e.text += s_[pos_++];
      }
    }
  }

  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

// The pointer leads into children, so it holds only while this element lives and that list is
// unchanged.
const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

XmlElement ParseXml(std::string_view text) {
  return Parser(text).Document();
}

}  // namespace engine
