#pragma once

// What a user can do to the program's two windows, as plain values: the alphabet of the
// random walk and of the explorer, applied to the model and, by a driver, to a window.

#include <string>

namespace glasgow_model {

enum class Action {
    Pick,            // a click on answer Item of group Target
    Press,           // a click on button Target, also a hidden or disabled one
    Key,             // key Target on whatever has the focus
    MoveOverSurface, // the pointer over the main window's bare surface
    MoveOver,        // the pointer over control Target
    CloseAbout,      // the window manager's close request on the About window
    CloseMain,       // the same on the main window: the program ends
    SwitchWindow,    // a click that brings the other window to the front
};

enum class Button { Evaluate, Clear, About, Exit, Gut };
enum class Key { Tab, BackTab, Up, Down, Left, Right, Space, Enter, Escape, CtrlC };
// What the pointer can be moved over: the main window's controls, then the About window.
enum class Spot {
    Label1,
    Label2,
    Label3,
    Label4,
    Group1,
    Group2,
    Group3,
    Evaluate,
    Clear,
    About,
    Exit,
    AboutSurface,
    Memo,
    Gut,
};

constexpr int GroupCount = 3;
constexpr int ButtonCount = 5;
constexpr int KeyCount = 10;
constexpr int SpotCount = 14;

struct UserEvent {
    Action action;
    int target = 0; // the group, Button, Key or Spot
    int item = 0;   // the answer, for Pick

    bool operator==(const UserEvent&) const = default;
};

UserEvent PickEvent(int group, int item);
UserEvent PressEvent(Button button);
UserEvent KeyEvent(Key key);
UserEvent MoveOverEvent(Spot spot);
UserEvent SimpleEvent(Action action);

// In words, for a failure's path.
std::string Describe(const UserEvent& event);
// The design's name of a button, with its window: "Form1.Button1".
std::string ButtonName(Button button);

} // namespace glasgow_model
