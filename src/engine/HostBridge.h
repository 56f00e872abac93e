#pragma once
// The bridge to the host activity (the Android side of the phone build). Calls out go to
// named methods of the installed HostActivity; with none installed (desktop, tests) they are
// recorded and logged. Calls in from the host name an object and a method and reach only a
// receiver registered for exactly that pair whose owner is still alive.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Log;

// The host's side of the bridge; an Android build installs one that forwards to Java.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual void invoke(const std::string& method, const std::vector<std::string>& args) = 0;
};

struct HostCall {
  std::string method;
  std::vector<std::string> args;
  friend bool operator==(const HostCall&, const HostCall&) = default;
};

class HostBridge {
 public:
  using Receiver = std::function<void(const std::string&)>;

  explicit HostBridge(Log& log);
  ~HostBridge();
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;

  // Installs (or with null removes) the host activity; the bridge shares its ownership.
  void setActivity(std::shared_ptr<HostActivity> activity);
  bool hasActivity() const { return activity_ != nullptr; }

  // Calls a method of the host activity. Every call is recorded and logged at Info as
  // "host call: method(arg1, arg2)"; with an activity installed it is also passed on.
  void call(std::string method, std::vector<std::string> args = {});
  const std::vector<HostCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  // Lets the host call `method` of `object`. The registration dies with its owner (an empty
  // or expired owner is refused with a warning); registering the same pair again replaces it.
  // May be called from inside a receiver.
  void registerReceiver(std::string object, std::string method, Receiver fn,
                        std::weak_ptr<const void> owner);
  // May be called from inside a receiver, even the one running.
  void unregisterReceiver(const std::string& object, const std::string& method);
  bool hasReceiver(const std::string& object, const std::string& method) const;

  // A call from the host: runs the live receiver of (object, method) with arg and returns
  // true; anything else logs a warning "host call to unregistered object.method" and returns
  // false. The owner is kept alive while its receiver runs.
  bool receive(const std::string& object, const std::string& method, const std::string& arg = {});

 private:
  struct Registration {
    Receiver fn;
    std::weak_ptr<const void> owner;
  };
  using Key = std::pair<std::string, std::string>;

  Log& log_;
  std::shared_ptr<HostActivity> activity_;
  std::vector<HostCall> calls_;
  std::map<Key, std::shared_ptr<Registration>> receivers_;
};

}  // namespace engine
