#pragma once

// The radio group's rules as a table, run against any backend: through the fake
// backend's peers, and through each real one with real input. A rule is a series of
// steps, each with what must hold after it.

#include "vcl/TRadioGroup.h"
#include "vcl/backend/Peers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radio_rules {

// What a user does to a group of three items, and what the screen shows of it.
class TUser {
public:
    virtual ~TUser() = default;
    virtual void Click(vcl::TRadioGroup& group, int item) = 0;
    // A key with its shift state (ssShift, ssCtrl, ssAlt) on whatever item of the group
    // has the focus.
    virtual void Key(vcl::TRadioGroup& group, vcl::Word key, vcl::TShiftState shift) = 0;
    virtual int Checked(const vcl::TRadioGroup& group) = 0;
    virtual int FocusedItem(const vcl::TRadioGroup& group) = 0;
};

enum class TDo { Click, Key, SetIndex, Disable, Hide, Focus };
constexpr int Any = -2;

struct TStep {
    TDo Do;
    int Arg; // the item, the index, or a key with its shift state (K)
    int Index;
    int Clicks; // OnClick calls so far
    int Checked;
    int Focused = Any;
};

struct TRule {
    const char* Name;
    std::vector<TStep> Steps;
};

constexpr int K(vcl::Word key, vcl::TShiftState shift = 0) {
    return static_cast<int>(key | shift << 16);
}
constexpr vcl::TShiftState Ctrl = static_cast<vcl::TShiftState>(vcl::TShift::ssCtrl);
constexpr vcl::TShiftState Shift = static_cast<vcl::TShiftState>(vcl::TShift::ssShift);
constexpr vcl::TShiftState Alt = static_cast<vcl::TShiftState>(vcl::TShift::ssAlt);

inline const std::vector<TRule>& Rules() {
    using namespace vcl;
    static const std::vector<TRule> rules{
        {"a click picks a different item, once",
         {{TDo::Click, 0, 0, 1, 0},
          {TDo::Click, 0, 0, 1, 0},
          {TDo::Click, 2, 2, 2, 2},
          {TDo::Click, 1, 1, 3, 1}}},
        {"ItemIndex from code moves the check and raises nothing",
         {{TDo::SetIndex, 2, 2, 0, 2},
          {TDo::SetIndex, -1, -1, 0, -1},
          {TDo::SetIndex, 1, 1, 0, 1},
          {TDo::Click, 1, 1, 0, 1},
          {TDo::Click, 0, 0, 1, 0}}},
        {"a disabled group takes no pick and keeps its check",
         {{TDo::SetIndex, 1, 1, 0, 1},
          {TDo::Disable, 0, 1, 0, 1},
          {TDo::Click, 2, 1, 0, 1},
          {TDo::Click, 0, 1, 0, 1}}},
        {"a hidden group takes no pick", {{TDo::Hide, 0, -1, 0, -1}, {TDo::Click, 1, -1, 0, -1}}},
        {"the focus goes to the first item while none is chosen", {{TDo::Focus, 0, -1, 0, -1, 0}}},
        {"the focus goes to the chosen item",
         {{TDo::SetIndex, 2, 2, 0, 2}, {TDo::Focus, 0, 2, 0, 2, 2}}},
        {"the arrows move round the items and choose",
         {{TDo::Focus, 0, -1, 0, -1, 0},
          {TDo::Key, K(vkDown), 1, 1, 1, 1},
          {TDo::Key, K(vkRight), 2, 2, 2, 2},
          {TDo::Key, K(vkDown), 0, 3, 0, 0},
          {TDo::Key, K(vkUp), 2, 4, 2, 2},
          {TDo::Key, K(vkLeft), 1, 5, 1, 1}}},
        {"Enter on an item does nothing, whatever the shift",
         {{TDo::Click, 1, 1, 1, 1},
          {TDo::Key, K(vkReturn), 1, 1, 1, 1},
          {TDo::Key, K(vkReturn, Ctrl), 1, 1, 1, 1},
          {TDo::Key, K(vkReturn, Shift), 1, 1, 1, 1}}},
        {"Ctrl or Shift with an arrow moves and chooses as the arrow alone does",
         {{TDo::Focus, 0, -1, 0, -1, 0},
          {TDo::Key, K(vkDown, Ctrl), 1, 1, 1, 1},
          {TDo::Key, K(vkUp, Ctrl), 0, 2, 0, 0},
          {TDo::Key, K(vkUp, Ctrl), 2, 3, 2, 2},
          {TDo::Key, K(vkRight, Shift), 0, 4, 0, 0},
          {TDo::Key, K(vkLeft, Ctrl | Shift), 2, 5, 2, 2}}},
        {"Alt with an arrow does nothing",
         {{TDo::Click, 1, 1, 1, 1, 1},
          {TDo::Key, K(vkDown, Alt), 1, 1, 1, 1},
          {TDo::Key, K(vkUp, Alt | Ctrl), 1, 1, 1, 1}}},
    };
    return rules;
}

// Runs one rule on a fresh group of three items; clicks counts its OnClick calls.
inline void Check(const TRule& rule, vcl::TRadioGroup& group, const int& clicks, TUser& user) {
    int n = 0;
    for (const TStep& s : rule.Steps) {
        ++n;
        switch (s.Do) {
        case TDo::Click:
            user.Click(group, s.Arg);
            break;
        case TDo::Key:
            user.Key(group, static_cast<vcl::Word>(s.Arg & 0xFFFF),
                     static_cast<vcl::TShiftState>(s.Arg >> 16));
            break;
        case TDo::SetIndex:
            group.ItemIndex = s.Arg;
            break;
        case TDo::Disable:
            group.Enabled = false;
            break;
        case TDo::Hide:
            group.Visible = false;
            break;
        case TDo::Focus:
            group.SetFocus();
            break;
        }
        const std::string where = std::string(rule.Name) + ", step " + std::to_string(n);
        EXPECT_EQ(group.ItemIndex(), s.Index) << where;
        EXPECT_EQ(clicks, s.Clicks) << where;
        EXPECT_EQ(user.Checked(group), s.Checked) << where << ": the check on screen";
        if (s.Focused != Any) {
            EXPECT_EQ(user.FocusedItem(group), s.Focused) << where << ": the focused item";
        }
    }
}

} // namespace radio_rules
