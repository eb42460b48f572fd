#pragma once

namespace engine {

// While alive, whatever the process writes to its standard error goes
// nowhere: sound libraries print their own diagnostics there when a machine
// has no sound card, which a player cannot act on. Not for use while other
// threads may have something to say.
class SilencedStderr {
  public:
    // Silences only when `silence` is true; otherwise it does nothing.
    explicit SilencedStderr(bool silence);
    ~SilencedStderr();
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

  private:
    int saved_ = -1;  // the real standard error while silenced
};

}  // namespace engine
