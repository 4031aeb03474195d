#pragma once
// Where the game keeps the player's files on the desktop.
#include <string>

namespace Platform {

// $XDG_DATA_HOME/velmora when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/velmora;
// when neither is usable, ./velmora-data with a warning. Creates the folder and its parents.
std::string UserDataFolder();

// The save file inside UserDataFolder().
std::string DefaultStorePath();

// $XDG_CACHE_HOME/velmora when XDG_CACHE_HOME is set and absolute, else $HOME/.cache/velmora:
// files the game can make again and the system may clear. Creates the folder; empty when there is
// no usable place (nothing is cached then).
std::string UserCacheFolder();

}  // namespace Platform
