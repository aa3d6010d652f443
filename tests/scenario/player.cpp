#include "player.h"

#include <exception>

#include "screen.h"
#include "verb_table.h"

namespace skarvel::scenario {
namespace {

class Player {
 public:
  Player(const Script& script, Driver& driver, const Checks& checks)
      : steps_(script.steps), state_{driver, checks, {}, false} {}

  // Takes the steps up to the next input step and that one; answers false
  // when the script has no steps left.
  bool Advance() {
    while (next_ < steps_.size()) {
      const Step& step = steps_[next_++];
      const bool input = PhaseOf(step) == Phase::Input;
      try {
        state_.driver.Starting(step);
        if (input) BeforeInput();
        Take(state_, step);
      } catch (const Failure&) {
        throw;
      } catch (const std::exception& error) {
        throw Failure(step.line, error.what());
      }
      if (input) return true;
    }
    return false;
  }

  // The script is over: the program must have ended as an expect exit said.
  void End() {
    if (state_.exit_checked) return;
    const int line = steps_.empty() ? 0 : steps_.back().line;
    if (state_.driver.ExitCode()) throw Failure(line, "the program ended, and no 'expect exit' says how");
    throw Failure(line, "the program waits for input (" + DescribeActive(state_.driver) + ") but the script has ended");
  }

 private:
  // Input needs a running program whose every window has been looked at.
  void BeforeInput() {
    Driver& driver = state_.driver;
    if (const auto code = driver.ExitCode())
      throw std::runtime_error("the program has already ended, with exit code " + std::to_string(*code));
    for (const WindowView& window : driver.Windows()) {
      if (window.kind != WindowKind::Main && !state_.seen.contains(window.id))
        throw std::runtime_error("the program shows " + Describe(driver, window) +
                                 ", which no expect step has looked at");
    }
  }

  const std::vector<Step>& steps_;
  PlayState state_;
  std::size_t next_ = 0;
};

}  // namespace

Script Load(std::string_view text, std::string name) {
  Script script{std::move(name), SplitSteps(text)};
  for (const Step& step : script.steps) {
    try {
      CheckStep(step);
    } catch (const std::exception& error) {
      throw Failure(step.line, error.what());
    }
  }
  return script;
}

std::string Play(std::string_view text, const std::string& name, Driver& driver, const Checks& checks) {
  try {
    const Script script = Load(text, name);
    Player player(script, driver, checks);
    driver.Run([&] { return player.Advance(); });
    player.End();
  } catch (const Failure& failure) {
    return name + ", " + failure.what();
  } catch (const std::exception& error) {
    return name + ": " + error.what();
  }
  return "";
}

}  // namespace skarvel::scenario
