/*
 * Makes events from typed arguments and puts them into words. An event keeps its group, button,
 * key or spot as a plain number, and the action says which of these it is. The texts are looked up
 * by that number, so the tables must keep the order of the enums.
 */
#include "model/UserEvent.h"

#include <sstream>

namespace glasgow_model {

UserEvent PickEvent(int group, int item) {
    return {Action::Pick, group, item};
}
UserEvent PressEvent(Button button) {
    return {Action::Press, static_cast<int>(button)};
}
UserEvent KeyEvent(Key key) {
    return {Action::Key, static_cast<int>(key)};
}
UserEvent MoveOverEvent(Spot spot) {
    return {Action::MoveOver, static_cast<int>(spot)};
}
UserEvent SimpleEvent(Action action) {
    // Target and item stay 0, so two such events with the same action compare equal.
    return {action};
}

std::string ButtonName(Button button) {
    // Exit comes after About in Button, but the design numbers them the other way round: index 2
    // is Button4 and index 3 is Button3.
    const char* names[] = {"Form1.Button1", "Form1.Button2", "Form1.Button4", "Form1.Button3",
                           "Form2.Button1"};
    return names[static_cast<int>(button)];
}

std::string Describe(const UserEvent& e) {
    // The lookups below do not check their range: a target must be a valid value of the enum that
    // its action calls for.
    const char* buttons[] = {"Evaluate", "Clear", "About", "Exit", "Gut!"};
    const char* keys[] = {"Tab",   "Shift+Tab", "Up",    "Down",   "Left",
                          "Right", "Space",     "Enter", "Escape", "Ctrl+C"};
    const char* spots[] = {"Label1 (total)",
                           "Label2 (verdict)",
                           "Label3 (heading)",
                           "Label4 (banner)",
                           "RadioGroup1",
                           "RadioGroup2",
                           "RadioGroup3",
                           "Evaluate",
                           "Clear",
                           "About",
                           "Exit",
                           "the About window's surface",
                           "the About note",
                           "Gut!"};
    std::ostringstream s;
    switch (e.action) {
    case Action::Pick:
        // Groups count from 0 in the event and from 1 in the design, while the answer is printed
        // as stored: group 0, item 2 reads "click RadioGroup1 answer 2".
        s << "click RadioGroup" << e.target + 1 << " answer " << e.item;
        break;
    case Action::Press:
        s << "click " << buttons[e.target];
        break;
    case Action::Key:
        s << "key " << keys[e.target];
        break;
    case Action::MoveOverSurface:
        s << "pointer over the main window's surface";
        break;
    case Action::MoveOver:
        s << "pointer over " << spots[e.target];
        break;
    case Action::CloseAbout:
        s << "close request on the About window";
        break;
    case Action::CloseMain:
        s << "close request on the main window";
        break;
    case Action::SwitchWindow:
        s << "click on the other window's surface";
        break;
    }
    return s.str();
}

} // namespace glasgow_model
