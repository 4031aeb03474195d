/*
 * Keeps the process-wide link and haptic callbacks in one shared state, and passes questions about
 * quitting, focus and saving on to the current engine. A link is checked, remembered, and then
 * given to the installed opener or just logged. The callbacks are not tied to an engine's
 * lifetime, so whoever installs one must clear it before anything it captures goes away.
 */
#include "platform/app/application.h"

#include <cctype>

#include "platform/app/engine.h"
#include "platform/log/log.h"

namespace Platform {
namespace {
struct ApplicationState {
    std::function<bool(const std::string&)> urlOpener;
    std::string lastOpenedUrl;
    std::function<void(HapticPulse)> hapticPlayer;
};
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsWebLink(std::string_view url) {
    if (!StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "http://")) return false;
    // Taken as unsigned, since bytes from 0x80 up could otherwise be negative and be refused as
    // control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters smuggled along
    }
    return true;
}
}  // namespace

std::string Application::Version() { return VELMORA_VERSION; }
std::string Application::ProductName() { return "Velmora"; }
bool Application::IsDevelopmentBuild() { return VELMORA_DEVELOPMENT_BUILD != 0; }

bool Application::OpenURL(std::string_view url) {
    if (!IsWebLink(url)) {
        Log::Warning("Refused to open a link that is not an http or https address.");
        return false;
    }
    ApplicationState& state = State();
    // Stored only after the check, so a refused link leaves the previous one in place.
    state.lastOpenedUrl = std::string(url);
    if (!state.urlOpener) {
        Log::Info("Open link: " + state.lastOpenedUrl);
        return true;
    }
    return state.urlOpener(state.lastOpenedUrl);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { State().urlOpener = std::move(opener); }
const std::string& Application::LastOpenedURL() { return State().lastOpenedUrl; }

void Application::PlayHaptic(HapticPulse pulse) {
    // The pulse is recorded only while an engine exists; the player is called either way.
    if (Engine::Exists()) Engine::Current().Haptics().Add(pulse);
    if (const auto& player = State().hapticPlayer) player(pulse);
}

void Application::SetHapticPlayer(std::function<void(HapticPulse)> player) {
    State().hapticPlayer = std::move(player);
}

void Application::Quit() { Engine::Current().Quit(); }
bool Application::HasFocus() { return Engine::Current().HasFocus(); }
bool Application::IsProgressKept() { return !Engine::Current().Store().IsReadOnly(); }

}  // namespace Platform
