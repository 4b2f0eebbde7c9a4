#pragma once
// Pieces the events' screens share: a button whose caption follows the button language, and a
// label that follows the text language.
#include <string>

#include "shell/UiBuilder.h"

namespace events {

engine::GameObject* LocalButton(const shell::UiBuilder& ui, engine::Transform* parent,
                                shell::ButtonOptions o, const std::string& jp,
                                const std::string& en, int fontSize = 0);
engine::UILabel* LocalLabel(const shell::UiBuilder& ui, engine::Transform* parent,
                            shell::LabelOptions o, const std::string& jp, const std::string& en);

}  // namespace events
