#pragma once
// Facts about the running program and requests to the device, for game code.
#include <functional>
#include <string>
#include <string_view>

#include "platform/app/haptic_record.h"

namespace Platform {

class Application {
public:
    static std::string Version();
    static std::string ProductName();
    static bool IsDevelopmentBuild();

    // Opens a web link in the device's browser. Only http and https links are opened; anything else
    // is refused with a log line, so data can never make the device run a program or open a file.
    static bool OpenURL(std::string_view url);
    // The backend's way of opening links (the desktop asks the system; headless runs record them).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static const std::string& LastOpenedURL();

    // Plays a haptic pulse of this kind: recorded in the engine's record (Engine::Haptics), then
    // handed to the backend's player where it has one (the web's vibrates the phone).
    static void PlayHaptic(HapticPulse pulse);
    // The backend's way of playing pulses on the device; none (the default) only records them.
    static void SetHapticPlayer(std::function<void(HapticPulse)> player);

    // Asks the backend to stop after this frame; the quit notice goes out first.
    static void Quit();
    static bool HasFocus();

    // False when nothing the player does this session will be there next time: the saved game could
    // be read but not written (it is played on read-only, from the values it holds), or no save could
    // be opened at all. The log says which; the game shows the player a notice. The same as
    // !Engine::Current().Store().IsReadOnly(), and it stays the same for the whole session.
    static bool IsProgressKept();
};

}  // namespace Platform
