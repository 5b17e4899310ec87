/*
 * Compares an expected view with a shown one field by field, and writes a whole view out as text.
 * A small collector gathers a line for each field that differs, using a formatter suited to the
 * field's type. Both the comparison and the summary share these formatters and the button
 * captions, so a value reads alike in either.
 */
#include "model/WindowView.h"

#include <sstream>

namespace glasgow_model {

namespace {
// Indexed by Button, so the order must follow that enum.
const char* const ButtonNames[] = {"Evaluate", "Clear", "About", "Exit", "Gut!"};

std::string Yes(bool b) {
    return b ? "yes" : "no";
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Two lines "a" and "b" become "a | b"; an empty list reads "none", so a report never shows a
// blank there.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += (out.empty() ? "" : " | ") + l;
    return out.empty() ? "none" : out;
}

// Names are made only for what differs: most views agree.
class Comparison {
public:
    // The name arrives as a callable and is called only on a difference, so fields that agree
    // build no strings.
    template <class T, class Name, class Show>
    void Field(const T& expected, const T& shown, Name name, Show show) {
        if (!(expected == shown))
            lines_.push_back(name() + ": expected " + show(expected) + ", shown " + show(shown));
    }
    template <class T, class Show>
    void Field(const char* name, const T& expected, const T& shown, Show show) {
        Field(
            expected, shown, [name] { return std::string(name); }, show);
    }
    // Moves the lines out, so it can be called only on a collector that is given up, as with
    // std::move(c).
    std::vector<std::string> Lines() && { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};
} // namespace

// Each field of WindowView needs its own line here: the defaulted == picks up a new field by
// itself, but this function would stay silent about it.
std::vector<std::string> Differences(const WindowView& e, const WindowView& s) {
    Comparison c;
    const auto num = [](int v) { return std::to_string(v); };
    c.Field("program ended", e.ended, s.ended, Yes);
    // Compared ahead of the early return, so errors are still reported for a program that ended.
    c.Field("errors", e.errors, s.errors, Joined);
    // One ended side is enough to stop, since the other fields would only add noise to the
    // difference already noted.
    if (e.ended || s.ended)
        return std::move(c).Lines();
    for (int g = 0; g < GroupCount; ++g) {
        const auto group = [g](const char* what) {
            // The inner lambda copies the group number and the text pointer, because it runs
            // later, inside Field, after this one has returned.
            return [g, what] { return "RadioGroup" + std::to_string(g + 1) + " " + what; };
        };
        c.Field(e.itemIndex[g], s.itemIndex[g], group("ItemIndex"), num);
        c.Field(e.checked[g], s.checked[g], group("checked answer"), num);
        c.Field(e.groupEnabled[g], s.groupEnabled[g], group("enabled"), Yes);
        c.Field(e.groupClicks[g], s.groupClicks[g], group("OnClick calls"), num);
    }
    for (int b = 0; b < ButtonCount; ++b) {
        const auto button = [b](const char* what) {
            return [b, what] { return std::string(ButtonNames[b]) + " " + what; };
        };
        c.Field(e.buttons[b].visible, s.buttons[b].visible, button("visible"), Yes);
        c.Field(e.buttons[b].enabled, s.buttons[b].enabled, button("enabled"), Yes);
    }
    c.Field("total (Label1)", e.total, s.total, Quoted);
    c.Field("verdict (Label2)", e.verdict, s.verdict, Quoted);
    c.Field("heading (Label3)", e.heading, s.heading, Quoted);
    c.Field("banner (Label4) visible", e.banner, s.banner, Yes);
    c.Field("clipboard", e.clipboard, s.clipboard, Quoted);
    c.Field("About window visible", e.aboutVisible, s.aboutVisible, Yes);
    c.Field("window in front", e.active, s.active, Quoted);
    c.Field("focus", e.focus, s.focus, Quoted);
    // The expected count is compared as it is, so a surplus window and a missing one both show up.
    c.Field("other windows", e.otherWindows, s.otherWindows, num);
    c.Field("layer against screen", e.layerMismatch, s.layerMismatch, Joined);
    return std::move(c).Lines();
}

std::string Summary(const WindowView& v) {
    if (v.ended)
        return "the program ended";
    std::ostringstream s;
    s << "ItemIndex " << v.itemIndex[0] << "/" << v.itemIndex[1] << "/" << v.itemIndex[2]
      << ", checked " << v.checked[0] << "/" << v.checked[1] << "/" << v.checked[2]
      << ", groups enabled " << Yes(v.groupEnabled[0]) << "/" << Yes(v.groupEnabled[1]) << "/"
      << Yes(v.groupEnabled[2]) << ", OnClick calls " << v.groupClicks[0] << "/" << v.groupClicks[1]
      << "/" << v.groupClicks[2];
    // Being shown or hidden is given for every button, but being enabled is left unsaid: only
    // "disabled" is added.
    for (int b = 0; b < ButtonCount; ++b)
        s << ", " << ButtonNames[b] << (v.buttons[b].visible ? " shown" : " hidden")
          << (v.buttons[b].enabled ? "" : " disabled");
    s << "; labels " << Quoted(v.total) << " " << Quoted(v.verdict) << " " << Quoted(v.heading)
      << "; banner " << Yes(v.banner) << "; clipboard " << Quoted(v.clipboard) << "; About "
      << (v.aboutVisible ? "shown" : "hidden") << "; in front " << Quoted(v.active) << "; focus "
      << Quoted(v.focus);
    // From here on, parts are written only when there is something to tell, which keeps the usual
    // summary short.
    if (v.otherWindows)
        s << "; " << v.otherWindows << " other windows";
    if (!v.errors.empty())
        s << "; errors " << Joined(v.errors);
    if (!v.layerMismatch.empty())
        s << "; layer against screen " << Joined(v.layerMismatch);
    return s.str();
}

} // namespace glasgow_model
