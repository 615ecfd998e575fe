#include "platform/joystick/Joystick.h"

#include <SDL.h>

#include <atomic>

namespace platform {
namespace {

SDL_Joystick*& Joystick1() {
    static SDL_Joystick* joystick = nullptr;
    return joystick;
}

// What SDL said about devices since the last read: one plugged in, and
// joystick 1 unplugged. SDL may call the watch from any thread that posts an
// event, so it only raises these flags; the game thread acts on them.
std::atomic<bool> deviceAdded{false};
std::atomic<bool> joystick1Removed{false};
std::atomic<SDL_JoystickID> joystick1Instance{-1};
bool watching = false;

int WatchDevices(void*, SDL_Event* event) {
    if (event->type == SDL_JOYDEVICEADDED) {
        deviceAdded = true;
    } else if (event->type == SDL_JOYDEVICEREMOVED && event->jdevice.which == joystick1Instance) {
        joystick1Removed = true;
    }
    return 0;
}

// Opens the first joystick SDL knows as joystick 1.
bool OpenFirst() {
    if (SDL_NumJoysticks() < 1) return false;
    Joystick1() = SDL_JoystickOpen(0);
    if (Joystick1() == nullptr) return false;
    joystick1Instance = SDL_JoystickInstanceID(Joystick1());
    return true;
}

// Lets go of joystick 1's handle; the watch stays.
void DropJoystick1() {
    if (Joystick1() != nullptr) {
        if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickClose(Joystick1());
        Joystick1() = nullptr;
    }
    joystick1Instance = -1;
    joystick1Removed = false;
}

// SDL axes run from -32768 to 32767; the game expects 0 to 65535.
uint32_t ScaleAxis(Sint16 value) {
    return static_cast<uint32_t>(static_cast<int32_t>(value) + 32768);
}

}  // namespace

bool OpenJoystick1(JoystickCaps& caps) {
    caps = JoystickCaps{};
    CloseJoystick1();
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return false;
    if (!OpenFirst()) return false;
    deviceAdded = false;
    SDL_AddEventWatch(WatchDevices, nullptr);
    watching = true;
    return true;
}

bool ReadJoystick1(JoystickPosition& position) {
    if (!watching || SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return false;
    // Finds the devices plugged in or out since the last call; SDL tells the
    // watch at once.
    SDL_JoystickUpdate();
    SDL_Joystick* held = Joystick1();
    if (joystick1Removed.exchange(false) || (held != nullptr && !SDL_JoystickGetAttached(held))) {
        DropJoystick1();
    }
    // A device plugged in while joystick 1 is away becomes joystick 1 again.
    if (deviceAdded.exchange(false) && Joystick1() == nullptr) OpenFirst();
    SDL_Joystick* joystick = Joystick1();
    if (joystick == nullptr) return false;
    position.x = ScaleAxis(SDL_JoystickGetAxis(joystick, 0));
    position.y = ScaleAxis(SDL_JoystickGetAxis(joystick, 1));
    position.buttons = 0;
    const int count = SDL_JoystickNumButtons(joystick);
    for (int i = 0; i < 4 && i < count; ++i) {
        if (SDL_JoystickGetButton(joystick, i)) position.buttons |= 1u << i;
    }
    return true;
}

void CloseJoystick1() {
    if (watching) {
        SDL_DelEventWatch(WatchDevices, nullptr);
        watching = false;
    }
    DropJoystick1();
    deviceAdded = false;
}

}  // namespace platform
