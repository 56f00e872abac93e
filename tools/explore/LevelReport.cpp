/*
 * Turns the finished walk of a level into text for a reader and into scripts that can be played.
 * writeReport has the level's map analysed once, then draws on those findings for the endings, the
 * dead ends, the stuck states and the broken moves, adding up the verdict as it prints. Ways come
 * as lists of move indices into the map; walkthrough turns such a list into script lines, with
 * panLines and waitLine filling in the pans between moves.
 */
#include "LevelReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace explore {

namespace {

// How many dead ends and stuck states are written out with their ways (the count is always
// given): past the first few, the rest are mostly the same fault seen from further on.
constexpr std::size_t kWaysShown = 12;

// The indent follows each newline, so "a\nb" becomes two lines indented by four, and a text ending
// in a newline leaves four spaces after it.
std::string indented(const std::string& text) {
  std::string out = "    ";
  for (char c : text) {
    out += c;
    if (c == '\n') out += "    ";
  }
  return out;
}

std::string costLine(const LevelRun& run) {
  char line[300];
  const int states = run.map.states;
  // Milliseconds a state for one second of time: 200 states give 5, so a walk of 3 s prints 15 ms
  // a state. An empty map gives 0 instead of a division by zero.
  const double each = states > 0 ? 1000.0 / states : 0.0;
  std::size_t idle = 0;  // moves that left the state as it was
  for (const Move& m : run.map.moves) idle += m.to == m.from ? 1 : 0;
  std::snprintf(line, sizeof line,
                "%d states, %zu moves (%zu changed nothing), %.2f s, %.2f ms a state; cpu %.2f s, %.2f ms a state; "
                "%ld copies forked, %ld replays of %ld moves",
                states, run.map.moves.size(), idle, run.seconds, run.seconds * each, run.cpuSeconds, run.cpuSeconds * each,
                run.forks, run.replays, run.replayedMoves);
  return line;
}

std::string movesWord(std::size_t n) { return std::to_string(n) + (n == 1 ? " move" : " moves"); }

void writeWays(const LevelRun& run, const Findings& f, const std::vector<int>& states, const std::string& what,
               std::ostream& out) {
  // The full count goes out here, before the loop cuts the list off at kWaysShown: with 15 states,
  // 12 ways are written and the last line says 3 more.
  out << "  " << what << ": " << (states.empty() ? "none" : std::to_string(states.size())) << "\n";
  for (std::size_t i = 0; i < states.size() && i < kWaysShown; ++i) {
    const auto way = wayTo(f, run.map, states[i]);
    out << "  - " << what << " after " << movesWord(way.size()) << ":\n"
        << indented(walkthrough(run, way, what + " of level " + std::to_string(run.level), "")) << "\n";
  }
  if (states.size() > kWaysShown) out << "  ... and " << states.size() - kWaysShown << " more\n";
}

}  // namespace

std::string waitLine(int frames) {
  char text[32];
  // 36 frames give 36 / 60, "wait 0.6"; four significant digits turn a single frame into 0.01667.
  std::snprintf(text, sizeof text, "wait %.4g", frames / 60.0);
  return text;
}

std::string panLines(int from, int to) {
  std::string lines;
  // One tap moves one view, and the wait lets the slide end before the next tap. From 0 to 2 this
  // gives two taps on BtnRight, from 2 to 1 one on BtnLeft, and equal views give no lines.
  for (int v = from; v != to; v += to > from ? 1 : -1) {
    lines += std::string("tap ") + (to > from ? "BtnRight" : "BtnLeft") + "\n" + waitLine(kPanFrames) + "\n";
  }
  return lines;
}

std::string walkthrough(const LevelRun& run, const std::vector<int>& way, const std::string& title,
                        const std::string& last) {
  std::string script = "# " + title + " (" + run.scene + "), the shortest way the level explorer found.\n";
  script += run.startScript + "\n";
  int view = run.startView;
  for (int m : way) {
    const Move& move = run.map.moves[static_cast<std::size_t>(m)];
    // The state a move starts from may have been reached on another view than the one this
    // way arrives on: the pans come from the way itself.
    if (view >= 0 && move.actionView >= 0) script += panLines(view, move.actionView);
    script += move.action + "\n";
    // A move may itself change the view, so the next pan is counted from where this one ended. A
    // negative view on either side means no pans are written.
    view = move.endView;
  }
  return script + last;
}

Verdict writeReport(const LevelRun& run, std::ostream& out, const std::string& walkthroughDir) {
  Verdict verdict;
  const Findings f = analyse(run.map, static_cast<int>(run.endings.size()));
  out << "level " << run.level << " (" << run.scene << "): " << costLine(run) << "\n";
  for (std::size_t e = 0; e < run.endings.size(); ++e) {
    const std::string& key = run.endings[e];
    // endingState runs parallel to run.endings; a negative entry means no state with that ending
    // was found.
    const int state = f.endingState[e];
    if (state < 0) {
      ++verdict.unreached;
      out << "  ending " << key << ": NOT REACHED\n";
      continue;
    }
    const auto way = wayTo(f, run.map, state);
    const std::string script = walkthrough(run, way, "Level " + std::to_string(run.level) + " to the ending " + key,
                                           "expect member AchievementsState " + key + " 1\n");
    out << "  ending " << key << ": reached in " << movesWord(way.size()) << "\n" << indented(script) << "\n";
    if (!walkthroughDir.empty()) {
      std::filesystem::create_directories(walkthroughDir);
      std::ofstream(std::filesystem::path(walkthroughDir) / ("level" + std::to_string(run.level) + "_" + key + ".fis"))
          << script;
    }
  }
  // Without this a level with an empty ending list could pass as sound, having nothing left
  // unreached.
  if (run.endings.empty()) {
    ++verdict.unreached;
    out << "  the level's table lists no ending\n";
  }
  // The verdict takes the whole counts, not the shortened lists that writeWays prints.
  verdict.deadEnds = static_cast<int>(f.deadEnds.size());
  verdict.stuck = static_cast<int>(f.stuck.size());
  writeWays(run, f, f.deadEnds, "dead end", out);
  writeWays(run, f, f.stuck, "stuck", out);
  for (int m : f.brokenMoves) {
    out << "  explorer fault: a move led nowhere: " << run.map.moves[static_cast<std::size_t>(m)].script << "\n";
  }
  for (const auto& fault : run.faults) out << "  explorer fault: " << fault << "\n";
  verdict.faults = static_cast<int>(f.brokenMoves.size() + run.faults.size());
  out << "  verdict: " << (verdict.sound() ? "sound" : "FAULTY") << "\n";
  return verdict;
}

}  // namespace explore
