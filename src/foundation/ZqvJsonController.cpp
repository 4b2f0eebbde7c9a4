/*
 * Holds the parts of the typed request layer that do not depend on the record type.
 * JsonController<T> takes its host from JsonThread::Shared, turns its fields into a form before
 * sending, and after the reply uses IsJson to judge the text and ToLog to describe the outcome.
 * The one state kept here is the handle to the shared host.
 */
#include "foundation/ZqvJsonController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Redact.h"

namespace Zqv::Json {
namespace {

// Walks nested lists depth first under one name: ids with 1 and the list 2, 3 gives three ids
// fields, in that order. An empty list adds nothing.
void SetFromArray(engine::HttpForm& form, const std::string& name,
                  const std::vector<PostValue>& list) {
  for (auto& e : list) {
    if (e.isList())
      SetFromArray(form, name, e.list());
    else
      form.emplace_back(name, e.scalar().text());
  }
}

}  // namespace

const char* StatusName(JsonConnectionStatus s) {
  switch (s) {
    case JsonConnectionStatus::Connecting:
      return "Connecting";
    case JsonConnectionStatus::Success:
      return "Success";
    case JsonConnectionStatus::Failure:
      return "Failure";
    case JsonConnectionStatus::Error:
      return "Error";
    case JsonConnectionStatus::WebCallError:
      return "WebCallError";
    case JsonConnectionStatus::JsonLack:
      return "JsonLack";
    case JsonConnectionStatus::JsonDeserializationFailure:
      return "JsonDeserializationFailure";
    case JsonConnectionStatus::TimeOut:
      return "TimeOut";
  }
  return "?";
}

JsonThread* JsonThread::Shared() {
  static engine::Handle<engine::Object> host;
  // The host is made again whenever the handle no longer yields one.
  if (auto* h = static_cast<JsonThread*>(host.Get())) return h;
  auto* e = engine::Engine::CurrentOrNull();
  if (!e) return nullptr;
  auto* object = e->CreateObject("Json Thread");
  e->KeepAcrossLoads(object);
  auto* made = object->AddComponent<JsonThread>();
  host = made;
  return made;
}

namespace detail {

// On false the form is left empty, and the controller then sends its request without one.
bool DictionaryToWebCallForm(const std::vector<PostValue>& fields, engine::HttpForm& form) {
  form.clear();
  if (fields.empty()) {
    engine::Log::Error("formが設定されていません。");
    return false;
  }
  if (fields.size() % 2 != 0) {
    engine::Log::Error("Postするkeyとobjectの数が一致していません");
    return false;
  }
  // Names and values alternate: four entries make the pairs 0, 1 and 2, 3.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    std::string name = fields[i].isList() ? "" : fields[i].scalar().text();
    const PostValue& value = fields[i + 1];
    if (value.isList())
      SetFromArray(form, name, value.list());
    else if (value.scalar().present())
      form.emplace_back(name, value.scalar().text());
  }
  return true;
}

std::string ToLog(const engine::HttpTransfer* transfer, const engine::HttpForm& table) {
  std::string out = "Url : " + (transfer ? transfer->url() : std::string());
  for (auto& [name, value] : table)
    out += "\nPost " + name + " : " + engine::CutForLog(engine::MaskedValue(name, value));
  if (!transfer) return out;
  // Replies carry secrets too (a device change code, say), so they are masked like the fields.
  out += transfer->error().empty() ? "\ntext : " + engine::MaskedReply(transfer->text())
                                   : "\nerorr : " + transfer->error();
  return out;
}

// A quick look at the outer braces only: an array or a trailing newline fails, while malformed
// text inside braces passes and is left to the parser. The empty test must come before front() and
// back().
bool IsJson(const engine::HttpTransfer* transfer) {
  if (!transfer || !transfer->error().empty()) return false;
  const std::string& t = transfer->text();
  return !t.empty() && t.front() == '{' && t.back() == '}';
}

}  // namespace detail
}  // namespace Zqv::Json
