#pragma once

// The two windows as the program's rules have them (README, Keyboard): the assessment's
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

class AssessmentModel {
public:
    // The program as it starts: the main window alone, the focus on the first eye answer.
    AssessmentModel() = default;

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
    void Tab(bool forward);
    void Arrow(int step);

    Phase phase_ = Phase::Fresh;
    std::array<int, GroupCount> answer_{-1, -1, -1};
    int evaluatedTotal_ = 0;
    bool banner_ = true;
    bool aboutShown_ = false;
    Front front_ = Front::Main;
    Control mainFocus_ = Control::Eye; // kept while the About window is in front
    Control aboutFocus_ = Control::Gut;
    bool ended_ = false;
    // Outcomes of the last event alone, not part of the state.
    std::array<int, GroupCount> clicks_{};
};

} // namespace glasgow_model
