/*
 * Predicts what the two windows should show after each user event, as plain values with no real
 * window behind them. Apply sends an event to Pick, Press or PressKey, which end in Choose for an
 * answer and Act for a button; these two move the phase, and nearly every rule about what is
 * usable is derived from it. Both windows share one focus logic that depends on which is in front,
 * over tab orders read from their designs. ExpectedView turns the state into what a driver should
 * observe, and StateKey packs it into a number so that equal states can be recognised.
 */
#include "model/AssessmentModel.h"

#include "model/DesignTabOrder.h"
#include "model/GlasgowScale.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace glasgow_model {

namespace {
// What a design's control name stands for in the model.
Control ControlNamed(const std::string& name) {
    const std::pair<const char*, Control> groups[] = {{"Form1.RadioGroup1", Control::Eye},
                                                      {"Form1.RadioGroup2", Control::Verbal},
                                                      {"Form1.RadioGroup3", Control::Motor},
                                                      {"Form2.Memo1", Control::Memo}};
    for (const auto& [n, c] : groups)
        if (name == n)
            return c;
    // In the order of Button's values, since the loop below uses one index for both; ControlOf
    // relies on the same order.
    const Control buttons[] = {Control::Evaluate, Control::Clear, Control::About, Control::Exit,
                               Control::Gut};
    for (int b = 0; b < ButtonCount; ++b)
        if (ButtonName(static_cast<Button>(b)) == name)
            return buttons[b];
    // A tab stop the model does not know stops the run here rather than being dropped, which would
    // shift every later Tab prediction.
    throw std::runtime_error("the design's " + name + " is no control of the model");
}

std::vector<Control> Ring(std::string_view design, std::string_view source) {
    std::vector<Control> ring;
    for (const std::string& name : DesignTabOrder(design, source))
        ring.push_back(ControlNamed(name));
    return ring;
}

// Each window's tab order, as its design gives it.
const std::vector<Control>& MainRing() {
    // Read from the design once, on first use, and shared by all models; the constructor already
    // needs it, so a bad main design throws there.
    static const std::vector<Control> ring = Ring(MainDesign, "Unit1.dfm");
    return ring;
}
const std::vector<Control>& AboutRing() {
    static const std::vector<Control> ring = Ring(AboutDesign, "Unit2.dfm");
    return ring;
}

int GroupOf(Control c) {
    return c == Control::Eye ? 0 : c == Control::Verbal ? 1 : c == Control::Motor ? 2 : -1;
}

Control GroupControl(int group) {
    return group == 0 ? Control::Eye : group == 1 ? Control::Verbal : Control::Motor;
}

bool IsButton(Control c) {
    return c == Control::Evaluate || c == Control::Clear || c == Control::About ||
           c == Control::Exit || c == Control::Gut;
}

// Anything that is not a button also comes out as Gut, so callers rule out the other controls
// first.
Button ButtonOf(Control c) {
    switch (c) {
    case Control::Evaluate:
        return Button::Evaluate;
    case Control::Clear:
        return Button::Clear;
    case Control::About:
        return Button::About;
    case Control::Exit:
        return Button::Exit;
    default:
        return Button::Gut;
    }
}

Control ControlOf(Button b) {
    const Control controls[] = {Control::Evaluate, Control::Clear, Control::About, Control::Exit,
                                Control::Gut};
    return controls[static_cast<int>(b)];
}
} // namespace

AssessmentModel::AssessmentModel(Copying copying) : copying_(copying) {
    mainFocus_ = NextStop(Control::Window, true);
}

// The comparisons rely on the phases being declared in the order they are reached. A group once
// opened stays open until Clear returns the phase to Fresh.
bool AssessmentModel::GroupEnabled(int group) const {
    return group == 0 || (group == 1 && phase_ >= Phase::EyeAnswered) ||
           (group == 2 && phase_ >= Phase::VerbalAnswered);
}

bool AssessmentModel::Visible(Button b) const {
    switch (b) {
    case Button::Evaluate:
        return phase_ != Phase::Evaluated;
    case Button::Clear:
        return phase_ == Phase::Evaluated;
    case Button::Gut:
        return aboutShown_;
    default:
        return true;
    }
}

bool AssessmentModel::Enabled(Button b) const {
    // Evaluate opens with the motor answer and closes only with Clear.
    return b != Button::Evaluate || phase_ >= Phase::Ready;
}

// Decides where Tab may stop. The bare window counts as usable here, but it is no entry of either
// ring, so NextStop never offers it.
bool AssessmentModel::Usable(Control c) const {
    if (const int g = GroupOf(c); g >= 0)
        return GroupEnabled(g);
    if (IsButton(c))
        return Visible(ButtonOf(c)) && Enabled(ButtonOf(c));
    return c != Control::Memo || aboutShown_;
}

std::vector<UserEvent> AssessmentModel::Events() const {
    std::vector<UserEvent> events;
    if (ended_)
        return events;
    // Disabled groups and hidden buttons are offered on purpose: Pick and Press define what such a
    // click does, which may be nothing or only a change of the window in front.
    for (int g = 0; g < GroupCount; ++g)
        for (int i = 0; i < AnswerCount(g); ++i)
            events.push_back(PickEvent(g, i));
    for (int b = 0; b < ButtonCount; ++b)
        events.push_back(PressEvent(static_cast<Button>(b)));
    for (int k = 0; k < KeyCount; ++k)
        if (copying_ == Copying::Checked || static_cast<Key>(k) != Key::CtrlC)
            events.push_back(KeyEvent(static_cast<Key>(k)));
    events.push_back(SimpleEvent(Action::MoveOverSurface));
    const bool result = evaluatedTotal_ != 0;
    // Indexed by Spot, so the entries must keep that enum's order. The first three exist only
    // while a result is shown, the last three only with the About window.
    const bool there[SpotCount] = {result,
                                   result,
                                   result,
                                   banner_,
                                   true,
                                   true,
                                   true,
                                   Visible(Button::Evaluate),
                                   Visible(Button::Clear),
                                   true,
                                   true,
                                   aboutShown_,
                                   aboutShown_,
                                   aboutShown_};
    for (int s = 0; s < SpotCount; ++s)
        if (there[s])
            events.push_back(MoveOverEvent(static_cast<Spot>(s)));
    if (aboutShown_) {
        events.push_back(SimpleEvent(Action::CloseAbout));
        events.push_back(SimpleEvent(Action::SwitchWindow));
    }
    events.push_back(SimpleEvent(Action::CloseMain));
    return events;
}

void AssessmentModel::Apply(const UserEvent& e) {
    // Cleared before anything else, so that the view reports only the clicks this event caused.
    clicks_ = {};
    if (ended_)
        return;
    switch (e.action) {
    case Action::Pick:
        Pick(e.target, e.item);
        break;
    case Action::Press:
        Press(static_cast<Button>(e.target));
        break;
    case Action::Key:
        PressKey(static_cast<Key>(e.target));
        break;
    case Action::MoveOverSurface:
        banner_ = false; // and never back
        break;
    case Action::MoveOver:
        break; // a move over a control is the control's
    case Action::CloseAbout:
        // Closing only hides it; the main window takes the keyboard back.
        aboutShown_ = false;
        front_ = Front::Main;
        aboutFocus_ = Control::Gut;
        break;
    case Action::CloseMain:
        ended_ = true;
        break;
    case Action::SwitchWindow:
        if (aboutShown_)
            ToFront(front_ == Front::Main ? Front::About : Front::Main);
        break;
    }
}

// Returning early when the window is already in front keeps its focus: a click there must not send
// About's focus from the memo back to Gut.
void AssessmentModel::ToFront(Front window) {
    if (front_ == window)
        return;
    front_ = window;
    // The About window's activation handler; the main window gets its own focus back.
    if (window == Front::About)
        aboutFocus_ = Control::Gut;
}

// A click on a disabled group still brings the main window forward, but leaves its focus and
// answers alone.
void AssessmentModel::Pick(int group, int item) {
    ToFront(Front::Main);
    if (!GroupEnabled(group))
        return;
    mainFocus_ = GroupControl(group);
    Choose(group, item);
}

void AssessmentModel::Choose(int group, int item) {
    // Choosing the answer already set counts no click and, in the motor group, does not move the
    // focus to Evaluate.
    if (answer_[group] == item)
        return;
    answer_[group] = item;
    ++clicks_[group];
    // The phase advances only from the one just before it, so changing an earlier answer never
    // sets it back: a new eye answer in Ready leaves it Ready.
    if (group == 0 && phase_ == Phase::Fresh)
        phase_ = Phase::EyeAnswered;
    else if (group == 1 && phase_ == Phase::EyeAnswered)
        phase_ = Phase::VerbalAnswered;
    if (group != 2)
        return;
    if (phase_ == Phase::VerbalAnswered)
        phase_ = Phase::Ready;
    // After an evaluation Evaluate is hidden and the focus stays on the answer.
    if (phase_ != Phase::Evaluated)
        mainFocus_ = Control::Evaluate;
}

void AssessmentModel::Press(Button b) {
    if (b == Button::Gut) {
        if (!aboutShown_)
            return; // a hidden window takes no clicks
        ToFront(Front::About);
        Act(b);
        return;
    }
    if (!Visible(b))
        return;
    // Comes before the enabled check: clicking Evaluate too early does nothing else, yet still
    // brings the main window forward. For About it also means that window is left and entered
    // again, which resets its focus.
    ToFront(Front::Main);
    if (!Enabled(b))
        return;
    mainFocus_ = ControlOf(b);
    Act(b);
}

// Checks nothing itself: Press tests the button first, and from the keyboard the focus is moved
// off a button as it hides.
void AssessmentModel::Act(Button b) {
    switch (b) {
    case Button::Evaluate:
        evaluatedTotal_ = Total(answer_);
        // Kept apart from answer_, which can still change after the evaluation while the result on
        // show, and what Ctrl+C copies, stay as scored.
        evaluated_ = answer_;
        phase_ = Phase::Evaluated;
        mainFocus_ = Control::Clear;
        break;
    case Button::Clear:
        answer_ = {-1, -1, -1};
        evaluatedTotal_ = 0;
        evaluated_ = {-1, -1, -1};
        // Must be set before NextStop, which asks Usable: with the phase still Evaluated, Clear
        // and the later groups would count as usable. The copied answers are kept, as clearing
        // does not touch the clipboard.
        phase_ = Phase::Fresh;
        // Clear hides itself: the focus goes on along the tab order.
        mainFocus_ = NextStop(Control::Clear, true);
        break;
    case Button::About:
        aboutShown_ = true;
        ToFront(Front::About);
        break;
    case Button::Exit:
        ended_ = true;
        break;
    case Button::Gut:
        aboutShown_ = false;
        front_ = Front::Main;
        aboutFocus_ = Control::Gut;
        break;
    }
}

void AssessmentModel::PressKey(Key key) {
    const Control c = FocusNow();
    const int group = GroupOf(c);
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        Tab(key == Key::Tab);
        break;
    case Key::Up:
    case Key::Left:
        Arrow(-1);
        break;
    case Key::Down:
    case Key::Right:
        Arrow(1);
        break;
    case Key::Space:
        // An unanswered group holds -1, so Space picks its first answer; in an answered group it
        // picks the same one again, which Choose ignores.
        if (group >= 0)
            Choose(group, std::max(0, answer_[group]));
        else if (IsButton(c))
            Act(ButtonOf(c));
        break;
    case Key::Enter:
        if (IsButton(c))
            Act(ButtonOf(c));
        break;
    case Key::Escape:
        break;
    case Key::CtrlC:
        // The main window's, wherever its focus is; in the About window the note's
        // selection, of which the events make none.
        if (front_ == Front::Main && evaluated_[0] >= 0)
            copied_ = evaluated_;
        break;
    }
}

// The tab order's rule: the next usable control of the window in front, round its ring;
// from a bare window, the first (the last, backwards).
Control AssessmentModel::NextStop(Control from, bool forward) const {
    const std::vector<Control>& ring = front_ == Front::Main ? MainRing() : AboutRing();
    const int n = static_cast<int>(ring.size());
    int at = static_cast<int>(std::find(ring.begin(), ring.end(), from) - ring.begin());
    // A control outside the ring is placed so that the first step lands on an end: forward from n
    // - 1 to 0, backward from 0 to n - 1.
    if (at == n)
        at = forward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        // The second + n keeps the index from going negative: with n = 5, one step back from 0
        // gives -1 % 5 = -1, then 4. The last step, n, returns to the start itself.
        const Control next =
            ring[static_cast<std::size_t>(((forward ? at + step : at - step) % n + n) % n)];
        if (Usable(next))
            return next;
    }
    return from;
}

void AssessmentModel::Tab(bool forward) {
    Focus() = NextStop(FocusNow(), forward);
}

void AssessmentModel::Arrow(int step) {
    const Control c = FocusNow();
    if (const int g = GroupOf(c); g >= 0) {
        const int n = AnswerCount(g);
        // An unanswered group counts as standing on its first answer, so Down picks index 1, not
        // 0. With n = 4, Up from 0 gives (0 - 1 + 4) % 4 = 3.
        Choose(g, (std::max(0, answer_[g]) + step + n) % n);
    } else if (IsButton(c)) {
        Tab(step > 0);
    }
}

std::string AssessmentModel::FocusName(Control c) const {
    // The group number is one-based and the answer zero-based: verbal answer 2 gives
    // Form1.RadioGroup2_2, and an unanswered group ends in _0.
    if (const int g = GroupOf(c); g >= 0)
        return "Form1.RadioGroup" + std::to_string(g + 1) + "_" +
               std::to_string(std::max(0, answer_[g]));
    switch (c) {
    case Control::Memo:
        return "Form2.Memo1";
    case Control::Window:
        return front_ == Front::Main ? "Form1" : "Form2";
    default:
        return ButtonName(ButtonOf(c));
    }
}

WindowView AssessmentModel::ExpectedView() const {
    WindowView v;
    v.ended = ended_;
    // After the end only the flag is compared; the rest keeps its defaults.
    if (ended_)
        return v;
    v.itemIndex = answer_;
    v.checked = answer_;
    for (int g = 0; g < GroupCount; ++g)
        v.groupEnabled[g] = GroupEnabled(g);
    v.groupClicks = clicks_;
    for (int b = 0; b < ButtonCount; ++b)
        v.buttons[b] = {Visible(static_cast<Button>(b)), Enabled(static_cast<Button>(b))};
    if (evaluatedTotal_ != 0) {
        v.total = std::to_string(evaluatedTotal_);
        v.verdict = Verdict(evaluatedTotal_);
        v.heading = ResultHeading;
    }
    v.banner = banner_;
    v.clipboard = copied_[0] >= 0 ? CopiedLine(copied_) : ClipboardAtStart;
    v.aboutVisible = aboutShown_;
    v.active = front_ == Front::Main ? "Form1" : "Form2";
    v.focus = FocusName(FocusNow());
    return v;
}

std::uint64_t AssessmentModel::StateKey() const {
    // The fields below take at most 45 bits, so no running state can have this key.
    if (ended_)
        return ~std::uint64_t{0};
    std::uint64_t key = static_cast<std::uint64_t>(phase_);
    const auto put = [&key](std::uint64_t value, int bits) { key = key << bits | value; };
    // Adding one makes room for -1: three bits hold answers from -1 to 6. A value wider than its
    // field would spill into the one before and make different states look equal.
    for (int a : answer_)
        put(static_cast<std::uint64_t>(a + 1), 3);
    put(static_cast<std::uint64_t>(evaluatedTotal_), 4);
    // Only Ctrl+C reads these answers, so without it they would split states that behave alike.
    if (copying_ == Copying::Checked) {
        for (int a : evaluated_)
            put(static_cast<std::uint64_t>(a + 1), 3);
        for (int a : copied_)
            put(static_cast<std::uint64_t>(a + 1), 3);
    }
    put(banner_, 1);
    put(aboutShown_, 1);
    put(static_cast<std::uint64_t>(front_), 1);
    put(static_cast<std::uint64_t>(mainFocus_), 4);
    // The About window's focus matters only while it is in front: it starts on Gut! each time.
    put(front_ == Front::About ? static_cast<std::uint64_t>(aboutFocus_) : 0, 4);
    return key;
}

std::string AssessmentModel::Describe() const {
    if (ended_)
        return "the program has ended";
    const char* phases[] = {"Fresh", "Eye answered", "Verbal answered", "Ready", "Evaluated"};
    std::ostringstream s;
    s << phases[static_cast<int>(phase_)] << ", answers " << answer_[0] << "/" << answer_[1] << "/"
      << answer_[2];
    if (evaluatedTotal_)
        s << ", result " << evaluatedTotal_;
    s << ", banner " << (banner_ ? "shown" : "gone") << ", About "
      << (aboutShown_ ? (front_ == Front::About ? "in front" : "behind") : "hidden")
      << ", main window's focus " << FocusName(mainFocus_);
    if (front_ == Front::About)
        s << ", About's focus " << FocusName(aboutFocus_);
    return s.str();
}

} // namespace glasgow_model
