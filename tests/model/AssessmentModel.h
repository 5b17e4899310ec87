#pragma once

// The two windows as the program's rules have them (docs/keyboard.md): the assessment's
// five states and their transitions, what each shows, the About window and the keyboard
// focus. Plain values, so that it builds wherever the program does.

#include "model/UserEvent.h"
#include "model/WindowView.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glasgow_model {

enum class Phase { Fresh, EyeAnswered, VerbalAnswered, Ready, Evaluated };

// What can hold the keyboard focus; in a group, the answer Tab stops at.
enum class Control { Eye, Verbal, Motor, Evaluate, Clear, About, Exit, Memo, Gut, Window };

enum class Front { Main, About };

// What a driver puts on the system clipboard before the program starts: no copy before an
// evaluation may change it.
inline constexpr const char* ClipboardAtStart = "(the clipboard before the program)";

// Whether Ctrl+C is among the events. With it, the answers each result was scored from
// and those of the line last copied are part of the state, which makes the whole graph
// nine times larger (698 thousand states, 31.6 million transitions): too many to explore
// all of them with real input.
enum class Copying { Checked, LeftOut };

class AssessmentModel {
public:
    // The program as it starts: the main window alone, the focus on its first usable control
    // in tab order (the first eye answer, as the design has it).
    explicit AssessmentModel(Copying copying = Copying::Checked);

    // The events a user can cause now. A pointer goes only where there is something to
    // point at: not over an empty label, a hidden control or a hidden window.
    std::vector<UserEvent> Events() const;
    void Apply(const UserEvent& event);

    WindowView ExpectedView() const;
    // The whole value in one number, equal for equal models.
    std::uint64_t StateKey() const;

    bool Ended() const { return ended_; }
    // The total of the answers evaluated last, or 0 while the result labels are empty.
    int EvaluatedTotal() const { return evaluatedTotal_; }
    std::string Describe() const;

private:
    bool GroupEnabled(int group) const;
    bool Visible(Button b) const;
    bool Enabled(Button b) const;
    bool Usable(Control c) const;
    Control& Focus() { return front_ == Front::Main ? mainFocus_ : aboutFocus_; }
    Control FocusNow() const { return front_ == Front::Main ? mainFocus_ : aboutFocus_; }
    std::string FocusName(Control c) const;

    void ToFront(Front window);
    void Pick(int group, int item);
    void Choose(int group, int item);
    void Press(Button b);
    void Act(Button b);
    void PressKey(Key key);
    Control NextStop(Control from, bool forward) const;
    void Tab(bool forward);
    void Arrow(int step);

    Copying copying_;
    Phase phase_ = Phase::Fresh;
    std::array<int, GroupCount> answer_{-1, -1, -1};
    int evaluatedTotal_ = 0;
    // The answers the result on show was scored from, and those of the line last copied;
    // -1 for none.
    std::array<int, GroupCount> evaluated_{-1, -1, -1};
    std::array<int, GroupCount> copied_{-1, -1, -1};
    bool banner_ = true;
    bool aboutShown_ = false;
    Front front_ = Front::Main;
    Control mainFocus_ = Control::Window; // kept while the About window is in front
    Control aboutFocus_ = Control::Gut;
    bool ended_ = false;
    // Outcomes of the last event alone, not part of the state.
    std::array<int, GroupCount> clicks_{};
};

} // namespace glasgow_model
