// Thousands of seeded random user events against a model of the assessment window.
// GLASGOW_SEED=N picks another walk; a failure prints its seed and the shortest
// sequence of events found that still shows it.

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "scale/ComaScore.h"
#include "support/QtWidgets.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>

using namespace vcl;
using namespace testing_support;

namespace {

enum class Kind { Pick, Press, Key, MoveOverSurface, MoveOverControl };
enum Buttons { Evaluate, Clear, AboutButton, Gut, ButtonCount };

struct Event {
    Kind kind;
    int a = 0, b = 0;
};

std::string Describe(const Event& e) {
    const char* buttons[] = {"Evaluate", "Clear", "About", "Gut!"};
    const char* keys[] = {"Down", "Up", "Space", "Return", "Escape", "Tab", "Backtab"};
    std::ostringstream s;
    switch (e.kind) {
    case Kind::Pick:
        s << "pick group " << e.a + 1 << " answer " << e.b;
        break;
    case Kind::Press:
        s << "press " << buttons[e.a];
        break;
    case Kind::Key:
        s << "key " << keys[e.a];
        break;
    case Kind::MoveOverSurface:
        s << "pointer over the surface";
        break;
    case Kind::MoveOverControl:
        s << "pointer over control " << e.a;
        break;
    }
    return s.str();
}

// What the window must show, kept by the rules of its state table.
struct Model {
    int answer[3] = {-1, -1, -1};
    bool groupEnabled[3] = {true, false, false};
    bool evaluateVisible = true, evaluateEnabled = false, clearVisible = false;
    std::string total, verdict, heading;
    bool banner = true, about = false;
    std::optional<std::string> focus; // the control that must hold the focus, where known

    void Choose(int g, int i) {
        if (!groupEnabled[g] || answer[g] == i)
            return;
        answer[g] = i;
        focus.reset();
        if (g < 2) {
            groupEnabled[g + 1] = true;
        } else {
            evaluateEnabled = true;
            if (evaluateVisible)
                focus = "Button1";
        }
    }
    void Evaluate() {
        const int t = ComaScore(answer[0], answer[1], answer[2]);
        total = std::to_string(t);
        verdict = ComaBandText(t);
        heading = "Оценка по шкале Глазго равна";
        clearVisible = true;
        evaluateVisible = false;
        focus = "Button2";
    }
    void Clear() {
        Model fresh;
        fresh.banner = banner;
        fresh.about = about;
        *this = fresh;
    }
};

class Walk {
public:
    Walk() { Start(); }
    ~Walk() { Stop(); }

    void Start() {
        Application->SetErrorHook(
            [this](const std::string&, const std::string& m) { errors.push_back(m); });
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Form1->Show();
        QApplication::processEvents();
        model = Model{};
        errors.clear();
    }
    void Stop() {
        Application->SetErrorHook(nullptr);
        Application->DestroyForms();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    // Applies one event to the window and to the model; empty, or what disagreed.
    std::string Apply(const Event& e) {
        TRadioGroup* groups[] = {Form1->RadioGroup1, Form1->RadioGroup2, Form1->RadioGroup3};
        // A click brings its window to the front, as the window manager does.
        const bool onAbout = e.kind == Kind::Press && e.a == Gut;
        const bool click = e.kind == Kind::Pick || e.kind == Kind::Press;
        if (click && !(onAbout && !model.about)) {
            TForm* target = onAbout ? static_cast<TForm*>(Form2) : static_cast<TForm*>(Form1);
            if (!target->Active()) {
                model.focus.reset();
                Activate(target);
                if (target == Form2)
                    model.focus = "Form2.Button1"; // its activation handler
            }
        }
        switch (e.kind) {
        case Kind::Pick: {
            const int n = static_cast<int>(groups[e.a]->Items().size());
            const int i = e.b % n;
            if (model.groupEnabled[e.a])
                model.focus.reset(); // the click takes the focus to the answer
            model.Choose(e.a, i);
            Click(ItemOf(*groups[e.a], i));
            break;
        }
        case Kind::Press:
            PressButton(e.a);
            break;
        case Kind::Key:
            SendKey(e.a, groups);
            break;
        case Kind::MoveOverSurface:
            model.banner = false;
            MoveOver(WindowOf(*Form1), QPoint(300, 250));
            break;
        case Kind::MoveOverControl: {
            TControl* controls[] = {Form1->Label4, Form1->Label1, Form1->Button3,
                                    Form1->RadioGroup1, Form1->Button4};
            TControl* c = controls[e.a % 5];
            if (c->Visible())
                MoveOver(WidgetOf(*c), QPoint(2, 2));
            break;
        }
        }
        QApplication::processEvents();
        return Check();
    }

private:
    void Activate(TForm* form) {
        // What a window manager does when a window comes or goes.
        if (form->Active())
            return;
        WindowOf(*form)->activateWindow();
        QApplication::processEvents();
    }

    void PressButton(int which) {
        TButton* b = which == Evaluate      ? Form1->Button1
                     : which == Clear       ? Form1->Button2
                     : which == AboutButton ? Form1->Button4
                                            : Form2->Button1;
        if (which == Gut && !model.about)
            return; // a hidden window takes no clicks
        if (b->Visible() && b->Enabled())
            ModelPress(which);
        Click(WidgetOf(*b));
        if (which == Gut)
            Activate(Form1);
    }

    void ModelPress(int which) {
        switch (which) {
        case Evaluate:
            model.Evaluate();
            break;
        case Clear:
            model.Clear();
            break;
        case AboutButton:
            model.about = true;
            model.focus = "Form2.Button1";
            break;
        case Gut:
            model.about = false;
            model.focus.reset();
            break;
        }
    }

    void SendKey(int key, TRadioGroup* const* groups) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return;
        const Qt::Key keys[] = {Qt::Key_Down,   Qt::Key_Up,  Qt::Key_Space,  Qt::Key_Return,
                                Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab};
        const QString name = focused->objectName();
        if ((key == 2 || key == 3) && focused == WidgetOf(*Form1->Button3))
            return; // Exit would end the walk; its own tests cover it
        if (key <= 1 || key >= 5)
            model.focus.reset(); // arrows and Tab move the focus; only a handler pins it
        // Predict from what has the focus now.
        for (int g = 0; g < 3; ++g) {
            const QString prefix = QString::fromStdString(groups[g]->Name()) + "_";
            if (name.startsWith(prefix)) {
                const int i = name.mid(prefix.size()).toInt();
                const int n = static_cast<int>(groups[g]->Items().size());
                if (key == 0)
                    model.Choose(g, (i + 1) % n);
                else if (key == 1)
                    model.Choose(g, (i + n - 1) % n);
                else if (key == 2)
                    model.Choose(g, i);
            }
        }
        if (key == 2 || key == 3) {
            const std::pair<QString, int> presses[] = {
                {"Button1", Evaluate}, {"Button2", Clear}, {"Button4", AboutButton}};
            if (focused->window()->objectName() == "Form2" && name == "Button1")
                model.about = false, model.focus.reset();
            else
                for (auto [button, which] : presses)
                    if (name == button && focused->window() == WindowOf(*Form1))
                        ModelPress(which);
        }
        QTest::keyClick(focused, keys[key]);
        if (focused->window()->objectName() == "Form2" && !model.about)
            Activate(Form1);
    }

    std::string Check() {
        std::ostringstream bad;
        auto expect = [&](bool ok, const char* what) {
            if (!ok)
                bad << what << "; ";
        };
        TRadioGroup* groups[] = {Form1->RadioGroup1, Form1->RadioGroup2, Form1->RadioGroup3};
        for (int g = 0; g < 3; ++g) {
            expect(groups[g]->ItemIndex() == model.answer[g], "chosen answer");
            expect(groups[g]->Enabled() == model.groupEnabled[g], "group enabled");
            expect(WidgetOf(*groups[g])->isEnabled() == model.groupEnabled[g],
                   "group shown enabled");
            for (int i = 0; i < static_cast<int>(groups[g]->Items().size()); ++i)
                expect(ItemOf(*groups[g], i)->isChecked() == (i == model.answer[g]), "check mark");
        }
        expect(Form1->Button1->Visible() == model.evaluateVisible, "Evaluate visible");
        expect(WidgetOf(*Form1->Button1)->isVisible() == model.evaluateVisible, "Evaluate shown");
        expect(Form1->Button1->Enabled() == model.evaluateEnabled, "Evaluate enabled");
        expect(Form1->Button2->Visible() == model.clearVisible, "Clear visible");
        expect(WidgetOf(*Form1->Button2)->isVisible() == model.clearVisible, "Clear shown");
        expect(Form1->Label1->Caption() == model.total, "total");
        expect(Form1->Label2->Caption() == model.verdict, "verdict");
        expect(Form1->Label3->Caption() == model.heading, "heading");
        expect(static_cast<QLabel*>(WidgetOf(*Form1->Label1))->text().toStdString() == model.total,
               "total shown");
        expect(Form1->Label4->Visible() == model.banner, "banner");
        expect(OnScreen(*Form2) == model.about, "About window");
        expect(Form2->Memo1->Lines().size() == 15, "About text");
        if (model.focus) {
            QWidget* want = *model.focus == "Form2.Button1" ? WidgetOf(*Form2->Button1)
                                                            : FindWidget(*Form1, *model.focus);
            expect(QApplication::focusWidget() == want, "focus");
        }
        expect(errors.empty(), "error box");
        return bad.str();
    }

    Model model;
    std::vector<std::string> errors;
};

std::vector<Event> RandomEvents(unsigned seed, int count) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        const int roll = pick(100);
        if (roll < 45)
            events.push_back({Kind::Pick, pick(3), pick(6)});
        else if (roll < 70)
            events.push_back({Kind::Press, pick(ButtonCount)});
        else if (roll < 90)
            events.push_back({Kind::Key, pick(7)});
        else if (roll < 93)
            events.push_back({Kind::MoveOverSurface});
        else
            events.push_back({Kind::MoveOverControl, pick(5)});
    }
    return events;
}

// The index of the first event after which the window disagrees, or -1.
int FirstFailure(const std::vector<Event>& events, std::string* why = nullptr) {
    Walk walk;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string bad = walk.Apply(events[i]);
        if (!bad.empty()) {
            if (why)
                *why = bad;
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<Event> Shrink(std::vector<Event> events) {
    events.resize(static_cast<std::size_t>(FirstFailure(events)) + 1);
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= events.size();) {
            std::vector<Event> shorter = events;
            shorter.erase(shorter.begin() + static_cast<long>(at),
                          shorter.begin() + static_cast<long>(at + chunk));
            if (!shorter.empty() && FirstFailure(shorter) >= 0)
                events = shorter;
            else
                at += chunk;
        }
        if (chunk == 1)
            break;
    }
    return events;
}

TEST(RandomWalk, WindowFollowsItsStateTableThroughoutTheWalk) {
    const char* given = std::getenv("GLASGOW_SEED");
    const unsigned seed =
        given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20261218u;
    const std::vector<Event> events = RandomEvents(seed, 3000);
    std::string why;
    if (FirstFailure(events, &why) < 0)
        return;
    const std::vector<Event> shortest = Shrink(events);
    std::ostringstream steps;
    for (const Event& e : shortest)
        steps << "\n  " << Describe(e);
    FirstFailure(shortest, &why);
    FAIL() << "seed " << seed << ": " << why << "after" << steps.str();
}

} // namespace
