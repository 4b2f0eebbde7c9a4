/*
 * Appends the context object's name in parentheses, if there is one.
 */
#include "foundation/Debug.h"

#include "engine/GameObject.h"

std::string Debug::WithContext(std::string message, const engine::GameObject* context) {
  if (context) message += " (" + context->name + ")";
  return message;
}
