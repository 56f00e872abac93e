#pragma once
// The real game binary as a child process, for the reliability tools: launched headless on a
// store and data folder of the caller's, waited for with a time limit, or killed at a moment
// of the caller's choosing. Its output goes to a file.

#include <sys/types.h>

#include <string>
#include <vector>

namespace reliability {

struct GameRun {
  int exitCode = -1;     // when it exited
  int signal = 0;        // when a signal ended it
  bool timedOut = false; // it outran the limit and was killed
  double seconds = 0;
  long peakRssKb = 0;    // the child's peak resident memory
};

class ChildGame {
 public:
  // Starts `binary --headless --store DIR/store.db --data-dir DIR` with `args` after them, under
  // `wrapper` when one is given (a program and its arguments, as strace); its stdout and stderr
  // go to DIR/output.txt.
  ChildGame(const std::string& binary, const std::string& dir, const std::vector<std::string>& args,
            const std::vector<std::string>& wrapper = {});
  ~ChildGame();
  ChildGame(const ChildGame&) = delete;
  ChildGame& operator=(const ChildGame&) = delete;

  // Waits for the end, killing the child (and counting it timed out) after `limitSeconds`.
  GameRun wait(double limitSeconds);
  // SIGKILL now, then reaps it.
  GameRun kill();
  // True while it runs (it is not reaped: wait() still gives its end).
  bool poll();
  // The process id until it is reaped, else -1.
  pid_t pid() const { return pid_; }

 private:
  GameRun reap(int options);

  pid_t pid_ = -1;
  double started_ = 0;
  bool killed_ = false;
};

// Runs one launch to its end (see ChildGame).
GameRun runGame(const std::string& binary, const std::string& dir, const std::vector<std::string>& args,
                double limitSeconds);

// The peak resident memory so far of a running process, in kB (0 when unknown).
long peakRssKbOf(pid_t pid);

// Monotonic seconds.
double nowSeconds();
// A fresh folder under the temp folder.
std::string makeTempDir(const std::string& tag);
std::string readFile(const std::string& path);

}  // namespace reliability
