// The tables read from their JSON text: one array of flat records, every listed field a
// string. Anything else is refused with a TableError that names the asset, the record (counted
// from 1) and the field, so a broken build of the tables stops the boot with a clear message.
#include "game/core/GameRecords.h"

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

std::string prefix(std::string_view asset) { return std::string(asset) + ": "; }

// The array of records, or a TableError saying why the text is not one.
Json parseArray(std::string_view json, std::string_view asset) {
  Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw TableError(prefix(asset) + "the text is not valid JSON");
  if (!doc.is_array()) throw TableError(prefix(asset) + "expected an array of records, found a " + doc.type_name());
  return doc;
}

// Reads one record's string fields; `where` is "Asset: record N".
class RecordReader {
 public:
  RecordReader(const Json& record, std::string where) : record_(record), where_(std::move(where)) {
    if (!record_.is_object()) throw TableError(where_ + " is a " + record_.type_name() + ", not an object");
  }

  // A string field that must not be empty.
  std::string filled(const char* field) const {
    std::string value = text(field);
    if (value.empty()) throw TableError(where_ + ": " + field + " is empty");
    return value;
  }

  // A string field that must be one of `allowed`.
  std::string oneOf(const char* field, std::initializer_list<const char*> allowed) const {
    std::string value = text(field);
    for (const char* a : allowed) {
      if (value == a) return value;
    }
    throw TableError(where_ + ": " + field + " \"" + value + "\" is not one of the kinds the game knows");
  }

  std::string text(const char* field) const {
    auto it = record_.find(field);
    if (it == record_.end()) throw TableError(where_ + ": " + field + " is missing");
    if (!it->is_string()) throw TableError(where_ + ": " + field + " is not a string");
    return it->get<std::string>();
  }

 private:
  const Json& record_;
  std::string where_;
};

template <class Record, class Read>
std::vector<Record> parseRecords(std::string_view json, std::string_view asset, Read read) {
  const Json doc = parseArray(json, asset);
  std::vector<Record> records;
  records.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    records.push_back(read(RecordReader(doc[i], prefix(asset) + "record " + std::to_string(i + 1))));
  }
  return records;
}

}  // namespace

std::vector<LevelScenes> parseLevelScenes(std::string_view json, std::string_view asset) {
  return parseRecords<LevelScenes>(json, asset, [](const RecordReader& r) {
    return LevelScenes{r.text("Index"), r.text("SceneName"), r.text("Name")};
  });
}

std::vector<Achievements> parseAchievements(std::string_view json, std::string_view asset) {
  // "isNew" may stand in the asset; the game does not read it.
  return parseRecords<Achievements>(json, asset, [](const RecordReader& r) {
    return Achievements{r.text("Index"), r.text("Type"), r.text("TipURL"), r.text("Content")};
  });
}

std::vector<LevelTips> parseLevelTips(std::string_view json, std::string_view asset) {
  return parseRecords<LevelTips>(json, asset, [](const RecordReader& r) { return LevelTips{r.text("level"), r.text("tip")}; });
}

std::vector<LevelLine> parseLevelLines(std::string_view json, std::string_view asset) {
  return parseRecords<LevelLine>(json, asset, [](const RecordReader& r) {
    return LevelLine{r.filled("level"), r.oneOf("kind", {"refused", "idle"}), r.filled("line")};
  });
}

std::string levelKeyOf(std::string_view sceneName) {
  const auto first = sceneName.find('_');
  if (first == std::string_view::npos) return {};
  const std::string_view rest = sceneName.substr(first + 1);
  return std::string(rest.substr(0, rest.find('_')));
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace game
