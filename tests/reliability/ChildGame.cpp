/*
 * Starts a program with fork and exec and collects its end through one private reaping step. The
 * process id is the shared state: positive from the fork until the child is reaped, then -1, and
 * waiting, killing, polling and destruction test it first. The child's result is therefore handed
 * out once, by the call that reaps it; later calls get a default GameRun. Free helpers supply the
 * clock, temp folders and file reading.
 */
#include "reliability/ChildGame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace reliability {

double nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string makeTempDir(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("fi-" + tag + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
  return pattern;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

long peakRssKbOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // A line such as "VmHWM:  5120 kB" gives 5120, as strtol skips the blanks and stops at the unit.
  // If the process is gone, nothing opens and the result is 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

ChildGame::ChildGame(const std::string& binary, const std::string& dir, const std::vector<std::string>& args,
                     const std::vector<std::string>& wrapper) {
  std::vector<std::string> argv = wrapper;
  for (const std::string& a : {binary, std::string("--headless"), std::string("--store"), dir + "/store.db",
                               std::string("--data-dir"), dir})
    argv.push_back(a);
  argv.insert(argv.end(), args.begin(), args.end());
  const std::string output = dir + "/output.txt";
  started_ = nowSeconds();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ != 0) return;
  // The child: output to the file, the dummy drivers, then the game.
  const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd >= 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  const int in = open("/dev/null", O_RDONLY);
  if (in >= 0) dup2(in, STDIN_FILENO);
  // The final 0 keeps a driver that the caller's environment already names.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  execvp(raw[0], raw.data());
  // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from the
  // parent; the caller sees exit code 127.
  _exit(127);
}

ChildGame::~ChildGame() {
  if (pid_ > 0) kill();
}

GameRun ChildGame::reap(int options) {
  GameRun run;
  int status = 0;
  rusage usage{};
  const pid_t done = wait4(pid_, &status, options, &usage);
  // With WNOHANG a running child gives 0 here; pid_ then stays positive, which tells wait() to go
  // on.
  if (done != pid_) return run;
  pid_ = -1;
  run.seconds = nowSeconds() - started_;
  run.peakRssKb = usage.ru_maxrss;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.timedOut = killed_;
  return run;
}

bool ChildGame::poll() {
  if (pid_ <= 0) return false;
  // Zeroed because an si_pid still 0 after the call means the child has not ended; WNOWAIT leaves
  // it for reap().
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
  return info.si_pid == 0;
}

GameRun ChildGame::wait(double limitSeconds) {
  while (pid_ > 0) {
    GameRun run = reap(WNOHANG);
    if (pid_ <= 0) return run;
    if (nowSeconds() - started_ > limitSeconds) {
      killed_ = true;
      return kill();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {};
}

GameRun ChildGame::kill() {
  // Without this guard a pid_ of -1 would send SIGKILL to every process the user may signal.
  if (pid_ <= 0) return {};
  ::kill(pid_, SIGKILL);
  return reap(0);
}

GameRun runGame(const std::string& binary, const std::string& dir, const std::vector<std::string>& args,
                double limitSeconds) {
  ChildGame game(binary, dir, args);
  return game.wait(limitSeconds);
}

}  // namespace reliability
