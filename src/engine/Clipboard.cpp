/*
 * Keeps the text even when the system's writer then refuses it.
 */
#include "engine/Clipboard.h"

namespace engine {

bool Clipboard::SetText(const std::string& text) {
  text_ = text;
  return !system_ || system_(text);
}

}  // namespace engine
