/*
 * Turns script text into a list of commands, line by line, without running any of them. Each line
 * is split into words, the first one or two words pick a row of a table, and that row says what
 * kind of argument stands at each place and so which field of the command it fills. A fault is
 * thrown as a bare reason, and the line loop rethrows it with the file name and line number, which
 * ends the parse.
 */
#include "app/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/DecimalNumber.h"

namespace app {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// Carries only the reason; parse() adds the place. It does not derive from std::exception, so one
// that got past parse() would miss the handlers for that type.
struct LineError {
  std::string message;
};

// '\n' is not listed because parse() has already cut the text there. '\r' is, so a file with CRLF
// line ends reads the same as one with LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads one double-quoted word starting at line[i] == '"'; i ends past the closing quote.
std::string readQuoted(std::string_view line, std::size_t& i) {
  std::string text;
  for (++i; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      ++i;
      // Without this test "a"b would pass as two words with no blank between them.
      if (i < line.size() && !isBlank(line[i])) throw LineError{"a quoted word must end before another word starts"};
      return text;
    }
    if (c == '\\') {
      // A backslash that ends the line has nothing to escape, so it is reported as an unterminated
      // quote.
      if (i + 1 >= line.size()) break;
      const char next = line[++i];
      if (next != '"' && next != '\\')
        throw LineError{std::string("unknown escape \\") + next + " (only \\\" and \\\\ are known)"};
      text += next;
      continue;
    }
    text += c;
  }
  throw LineError{"unterminated quote"};
}

// Splits a line into words: blanks separate them, double quotes make one word of anything, and
// an unquoted '#' starting a word comments out the rest of the line.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    // Only a '#' that starts a word is seen here: tiles/#0 stays one word, while a bare #0 drops
    // the rest of the line.
    if (i >= line.size() || line[i] == '#') return tokens;
    if (line[i] == '"') {
      tokens.push_back({readQuoted(line, i), true});
      continue;
    }
    Token token;
    while (i < line.size() && !isBlank(line[i])) {
      if (line[i] == '"') throw LineError{"a quote inside a word; quote the whole word"};
      token.text += line[i++];
    }
    tokens.push_back(std::move(token));
  }
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<double> parseNumber(std::string_view text) {
  const std::optional<double> value = engine::parseDecimal(text);
  // NaN has to go here, because range tests such as *v < 0 || *v > max are both false for it and
  // would let it through.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test is what refuses 12abc.
  // A leading '+' and a value beyond 64 bits fail through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What one argument of a command must be, and where it goes.
enum class Arg { Path, Seconds, Coord, BoxPart, Word, Count, LevelNumber, PngFile };

struct CommandForm {
  std::string_view name;  // "tap", "expect visible"
  CommandKind kind;
  std::vector<Arg> args;
  std::string_view usage;  // the arguments, for messages
  int optional = 0;        // how many trailing arguments may be left out
};

const std::vector<CommandForm>& forms() {
  using enum Arg;
  // The order of the arguments decides where the runner finds them. Words are counted apart from
  // paths, so in "expect text PATH TEXT" the text is words[0]. The table is static because
  // findForm() returns a reference into it.
  static const std::vector<CommandForm> table = {
      {"wait", CommandKind::Wait, {Seconds}, "SECONDS"},
      {"tap", CommandKind::Tap, {Path}, "PATH"},
      {"drag", CommandKind::Drag, {Path, Path}, "PATH PATH"},
      {"press", CommandKind::Press, {Coord, Coord}, "X Y"},
      {"move", CommandKind::Move, {Coord, Coord}, "X Y"},
      {"release", CommandKind::Release, {Coord, Coord}, "X Y"},
      {"key", CommandKind::Key, {Word}, "NAME"},
      {"expect visible", CommandKind::ExpectVisible, {Path}, "PATH"},
      {"expect hidden", CommandKind::ExpectHidden, {Path}, "PATH"},
      {"expect absent", CommandKind::ExpectAbsent, {Path}, "PATH"},
      {"expect text", CommandKind::ExpectText, {Path, Word}, "PATH TEXT"},
      {"expect page", CommandKind::ExpectPage, {Path, Word, Word}, "PATH CONTROLLER N"},
      {"expect count", CommandKind::ExpectCount, {Path, Count}, "PATH N"},
      {"expect bounds", CommandKind::ExpectBounds, {Path, BoxPart, BoxPart, BoxPart, BoxPart}, "PATH X Y W H"},
      {"expect store", CommandKind::ExpectStore, {Word, Word}, "KEY VALUE"},
      {"expect member", CommandKind::ExpectMember, {Word, Word, Word}, "KEY MEMBER VALUE"},
      {"set store", CommandKind::SetStore, {Word, Word}, "KEY VALUE"},
      {"expect scene", CommandKind::ExpectScene, {Word}, "NAME"},
      {"expect log", CommandKind::ExpectLog, {Word}, "TEXT"},
      {"expect sound", CommandKind::ExpectSound, {Word}, "NAME"},
      {"scene", CommandKind::Scene, {Word}, "NAME"},
      {"level", CommandKind::Level, {LevelNumber}, "N"},
      {"host", CommandKind::Host, {Word, Word, Word}, "OBJECT METHOD [ARG]", 1},
      {"restart", CommandKind::Restart, {}, ""},
      {"screenshot", CommandKind::Screenshot, {PngFile}, "FILE.png"},
      {"dump", CommandKind::Dump, {}, ""},
  };
  return table;
}

// The command form named by the first word, or the first two for "expect" and "set".
const CommandForm& findForm(const std::vector<Token>& tokens, std::size_t& used) {
  // There is at least one token: parse() skips blank and comment lines, the only ones that split
  // into none.
  const std::string& first = tokens[0].text;
  // A command word in quotes matches no form, so "tap" written with its quotes is an unknown
  // command.
  const bool twoWords = !tokens[0].quoted && (first == "expect" || first == "set");
  if (twoWords && tokens.size() < 2) throw LineError{first + " needs what to " + (first == "set" ? "set" : "check")};
  const std::string name = twoWords ? first + " " + tokens[1].text : first;
  used = twoWords ? 2 : 1;
  for (const auto& form : forms())
    if (!tokens[0].quoted && form.name == name) return form;
  throw LineError{"unknown command " + inQuotes(name)};
}

// Reads the argument at `position` (0-based, after the command words) into the command.
void readArg(Arg arg, std::size_t position, const Token& token, const CommandForm& form, Command& cmd) {
  const std::string& t = token.text;
  // The cases below count on bad() throwing every time: they dereference the optional straight
  // after the check.
  auto bad = [&](const std::string& what) { throw LineError{std::string(form.name) + ": " + inQuotes(t) + " is not " + what}; };
  switch (arg) {
    case Arg::Path: {
      std::string error;
      auto path = parseObjectPath(t, error);
      if (!path) throw LineError{std::string(form.name) + ": " + error};
      cmd.paths.push_back(std::move(*path));
      return;
    }
    case Arg::Seconds: {
      auto v = parseNumber(t);
      if (!v || *v < 0 || *v > ScriptParser::kMaxWait) bad("a number of seconds from 0 to 86400");
      cmd.number = *v;
      return;
    }
    // The forms that use Coord take exactly two of them and nothing else, so position 0 is x and
    // position 1 is y.
    case Arg::Coord: {
      auto v = parseNumber(t);
      if (!v || std::fabs(*v) > 1e6) bad("a coordinate");
      (position == 0 ? cmd.point.x : cmd.point.y) = static_cast<float>(*v);
      return;
    }
    // The path holds position 0, hence the shift by one: in "expect bounds Main 10 20 30 40" the
    // 10 is at position 1 and goes to parts[0], x.
    case Arg::BoxPart: {
      auto v = parseNumber(t);
      if (!v || std::fabs(*v) > 1e6) bad("a coordinate");
      // After the path: x, y, width, height.
      float* parts[] = {&cmd.box.x, &cmd.box.y, &cmd.box.w, &cmd.box.h};
      *parts[position - 1] = static_cast<float>(*v);
      return;
    }
    case Arg::Count: {
      auto v = parseInteger(t);
      if (!v || *v < 0) bad("a count (0 or more)");
      cmd.integer = *v;
      return;
    }
    case Arg::LevelNumber: {
      auto v = parseInteger(t);
      if (!v || *v < 1 || *v > 1000000) bad("a level number (1 or more)");
      cmd.integer = *v;
      return;
    }
    case Arg::PngFile:
      // Five characters at least, so that ".png" alone is refused. The ending is compared with
      // case, so "a.PNG" is refused too.
      if (t.size() < 5 || t.substr(t.size() - 4) != ".png") bad("a file name ending in .png");
      cmd.words.push_back(t);
      return;
    case Arg::Word:
      cmd.words.push_back(t);
      // Each Word overwrites the flag, so after both words of "set store" it speaks of the value
      // and not of the key.
      cmd.valueQuoted = token.quoted;
      return;
  }
}

Command parseLine(std::string_view line) {
  const std::vector<Token> tokens = tokenize(line);
  std::size_t used = 0;
  const CommandForm& form = findForm(tokens, used);
  const std::size_t given = tokens.size() - used;
  // "host" has three arguments, one of them optional, so it accepts two or three. The command
  // words themselves are not in the count.
  const std::size_t most = form.args.size(), least = most - form.optional;
  if (given < least || given > most) {
    std::string message = std::string(form.name) + " takes ";
    message += form.usage.empty() ? "nothing" : std::string(form.usage);
    throw LineError{message};
  }
  Command cmd;
  cmd.kind = form.kind;
  for (std::size_t i = 0; i < given; ++i) readArg(form.args[i], i, tokens[used + i], form, cmd);
  return cmd;
}

// True for exactly the lines that tokenize() would split into no words, found without reading any
// quotes.
bool isCommentOrBlank(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  return i == line.size() || line[i] == '#';
}

}  // namespace

Script ScriptParser::parse(std::string_view text, std::string fileName) {
  Script script;
  script.file = std::move(fileName);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte-order mark
  int lineNo = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // On a last line without a newline find() gives npos, which min() turns into the end of the
    // text; start then passes the size and the loop ends.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so that messages carry the line's true
    // number in the file.
    ++lineNo;
    if (isCommentOrBlank(line)) continue;
    try {
      Command cmd = parseLine(line);
      cmd.line = lineNo;
      script.commands.push_back(std::move(cmd));
    } catch (const LineError& e) {
      throw ScriptError(script.file + ":" + std::to_string(lineNo) + ": bad line: " + e.message);
    }
  }
  return script;
}

Script ScriptParser::load(const std::string& path) {
  // Binary mode keeps the byte count equal to the measured size. With newline translation the read
  // could come up short and fail the gcount() test below.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path + ": cannot read the script");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg() gives -1 on a failed stream, which the first half catches. The limit is tested before
  // the buffer is allocated.
  if (size < 0 || static_cast<std::size_t>(size) > kMaxFileSize)
    throw ScriptError(path + ": cannot read the script (not a file, or larger than 16 MiB)");
  in.seekg(0);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), size);
  if (in.gcount() != size) throw ScriptError(path + ": cannot read the script");
  return parse(text, path);
}

}  // namespace app
