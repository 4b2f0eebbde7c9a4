#pragma once
// Builder pieces for words in the player's language: a button whose caption follows the button
// language, and a label that follows the text language.
#include <string>

#include "shell/UiBuilder.h"

namespace shell {

engine::GameObject* LocalButton(const UiBuilder& ui, engine::Transform* parent, ButtonOptions o,
                                const std::string& jp, const std::string& en, int fontSize = 0);
engine::UILabel* LocalLabel(const UiBuilder& ui, engine::Transform* parent, LabelOptions o,
                            const std::string& jp, const std::string& en);

}  // namespace shell
