/*
 * Offers two ways to make a JsonOperation: the static Create functions go through the manager that
 * Instance() finds, the Connect members through the one they are called on. The overloads of each
 * differ in whether the limit and some callbacks can be left out, while the fields are always
 * asked for. The operation comes back in shared ownership, or as null when it could not be made.
 */
#pragma once
// The older request layer's host: a scene singleton (a second instance removes itself). It does
// not survive a scene load; the requests it runs stop, and are aborted, when its object goes.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "foundation/Singleton.h"
#include "foundation/ZorvanJsonOperation.h"

namespace Zorvan {

class JsonManager : public engine::Behaviour<JsonManager, Singleton<JsonManager>> {
 public:
  using Callback = JsonOperation::Callback;
  using Fields = JsonOperation::Fields;

  // Pass nullopt for no limit and nullptr for an unwanted callback, as the shorter overloads do.
  static std::shared_ptr<JsonOperation> Create(const std::string& url,
                                               std::optional<float> timeLimit, Callback success,
                                               Callback failure, Callback finally,
                                               const Fields& fields);
  static std::shared_ptr<JsonOperation> Create(const std::string& url, Callback success,
                                               Callback failure, Callback finally,
                                               const Fields& fields);
  static std::shared_ptr<JsonOperation> Create(const std::string& url, Callback success,
                                               const Fields& fields);
  static std::shared_ptr<JsonOperation> Create(const std::string& url, const Fields& fields);

  // Needs no lookup of the manager, so an empty url is the only case it answers with null itself.
  std::shared_ptr<JsonOperation> Connect(const std::string& url, std::optional<float> timeLimit,
                                         Callback success, Callback failure, Callback finally,
                                         const Fields& fields);
  std::shared_ptr<JsonOperation> Connect(const std::string& url, Callback success, Callback failure,
                                         Callback finally, const Fields& fields);
  std::shared_ptr<JsonOperation> Connect(const std::string& url, Callback success,
                                         const Fields& fields);
  std::shared_ptr<JsonOperation> Connect(const std::string& url, const Fields& fields);
};

}  // namespace Zorvan
