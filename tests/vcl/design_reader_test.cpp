/*
 * Reads a form design from text into a test form and checks the state, event bindings and scaling
 * that result. The tests share one working design; a variation is made by swapping a piece of its
 * text, and Load then creates a form owned by Application and has it read the result. The broken
 * variations must raise EReadError with the design's file, the line and a name. TearDown destroys
 * the forms, so a pointer from Load holds only within one test.
 */
#include "TestForm.h"

#include "vcl/Exceptions.h"
#include "vcl/TApplication.h"
#include "vcl/backend/Peers.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

// Swaps the first occurrence only. Text that is not found throws, so a fixture that has since
// changed fails the test loudly instead of loading the design unedited.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("fixture has no \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

class DesignReader : public ::testing::Test {
protected:
    void TearDown() override { Application->DestroyForms(); }

    TTestForm* Load(const std::string& design) {
        // Application owns the form from here on, so when LoadFrom throws and no pointer comes
        // back, TearDown still destroys the half-read form.
        auto* form = vcl::TComponent::Create<TTestForm>(*Application);
        form->LoadFrom("test.dfm", design);
        return form;
    }
};

TEST_F(DesignReader, SetsEveryStateTheDesignGives) {
    // Giving the design this backend's own text height makes the scale one to one, so the sizes
    // below can be compared with the design's numbers as written.
    const int here = Backend().TextHeight(TFont{});
    TTestForm* f =
        Load(Replace(TestDesign, "TextHeight = 13", "TextHeight = " + std::to_string(here)));
    EXPECT_EQ(f->Name(), "Form");
    EXPECT_EQ(f->Caption(), "Test 'form'!");
    EXPECT_EQ(f->Left(), 10);
    EXPECT_EQ(f->ClientWidth(), 400);
    EXPECT_EQ(f->ClientHeight(), 300);
    ASSERT_NE(f->Button, nullptr);
    ASSERT_NE(f->Group, nullptr);
    ASSERT_NE(f->Label, nullptr);
    EXPECT_EQ(f->Button->Caption(), "Press me");
    EXPECT_EQ(f->Button->TabOrder(), 1);
    EXPECT_EQ(f->Group->Items(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(f->Group->ItemIndex(), -1);
    EXPECT_TRUE(f->Group->Font().Style.Contains(TFontStyle::fsBold));
    EXPECT_EQ(f->Group->Font().Color, clNavy);
    EXPECT_EQ(f->Label->Cursor(), crHandPoint);
    // Controls start from the form's font, then take what their design changes.
    EXPECT_EQ(f->Button->Font(), f->Font());
    EXPECT_FALSE(f->Visible());
    EXPECT_TRUE(f->Button->Visible());
}

TEST_F(DesignReader, BindsEventsToTheFormsHandlers) {
    TTestForm* f = Load(TestDesign);
    f->Button->Click();
    EXPECT_EQ(f->ButtonClicks, 1);
    ASSERT_TRUE(f->OnMouseMove);
    ASSERT_TRUE(f->Group->OnClick);
}

// One edit that breaks the working design, and what the error must then say. The text in what also
// becomes the test's name, so two entries must still differ once their punctuation is replaced.
struct BadDesign {
    const char* what;
    std::string from, to;
    const char* line;   // where the message must point
    const char* naming; // the name it must carry
};

class DesignErrors : public DesignReader, public ::testing::WithParamInterface<BadDesign> {};

TEST_P(DesignErrors, StopWithTheDesignLineAndName) {
    const BadDesign& bad = GetParam();
    const std::string design = Replace(TestDesign, bad.from, bad.to);
    try {
        Load(design);
        // Only EReadError counts as the right answer: the logic_error that Replace throws for a
        // stale fixture passes this handler by and fails the test.
        FAIL() << bad.what << ": no error";
    } catch (const EReadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("test.dfm"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("line ") + bad.line + ":"), std::string::npos)
            << message;
        EXPECT_NE(message.find(bad.naming), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, DesignErrors,
    ::testing::Values(
        BadDesign{"unknown class", "Button: TButton", "Button: TBotton", "9", "TBotton"},
        BadDesign{"unknown property", "    Caption = 'Pick'", "    Captoin = 'Pick'", "23",
                  "Captoin"},
        BadDesign{"object with no field", "object Label: TLabel", "object Label9: TLabel", "33",
                  "Label9"},
        BadDesign{"field of another type", "object Label: TLabel", "object Label: TButton", "33",
                  "Label"},
        BadDesign{"unknown handler", "OnClick = ButtonClick", "OnClick = ButtonClik", "16",
                  "ButtonClik"},
        BadDesign{"handler of the wrong kind", "OnClick = ButtonClick", "OnClick = FormMouseMove",
                  "16", "FormMouseMove"},
        BadDesign{"bad boolean", "    TabOrder = 1\n", "    TabOrder = 1\n    Enabled = Maybe\n",
                  "16", "Maybe"},
        BadDesign{"number where a string belongs", "Caption = 'Banner'", "Caption = 12", "39",
                  "Caption"},
        BadDesign{"unknown colour", "Font.Color = clNavy", "Font.Color = clPurple", "30",
                  "clPurple"},
        BadDesign{"unknown font style", "[fsBold]", "[fsBold, fsShiny]", "29", "fsShiny"},
        BadDesign{"unknown cursor", "crHandPoint", "crHand", "38", "crHand"},
        BadDesign{"string left open", "'Banner'", "'Banner", "39", "string"},
        BadDesign{"missing end", "    Caption = 'Banner'\n  end\n", "    Caption = 'Banner'\n",
                  "41", "end"},
        BadDesign{"stray character", "  Top = 20", "  Top = 20 ?", "3", "?"},
        BadDesign{"design of another form", "object Form: TTestForm", "object Form: TForm9", "1",
                  "TForm9"},
        BadDesign{"a field the design leaves out",
                  "  object Label: TLabel\n    Left = 250\n    Top = 30\n    Width = 5\n    Height "
                  "= 16\n    Cursor = crHandPoint\n    Caption = 'Banner'\n  end\n",
                  "", "34", "Label"},
        BadDesign{"control inside a control", "    OnClick = ButtonClick\n",
                  "    OnClick = ButtonClick\n    object Inner: TLabel\n    end\n", "17", "Button"},
        BadDesign{"zero text height", "TextHeight = 13", "TextHeight = 0", "8", "TextHeight"},
        BadDesign{"item index past the items", "    TabOrder = 0\n",
                  "    TabOrder = 0\n    ItemIndex = 7\n", "29", "ItemIndex"},
        BadDesign{"item index past the items, given first", "    Caption = 'Pick'\n",
                  "    ItemIndex = 3\n    Caption = 'Pick'\n", "23", "ItemIndex"}),
    [](const ::testing::TestParamInfo<BadDesign>& param) {
        std::string name = param.param.what;
        // GoogleTest wants names of letters, digits and underscores: "item index past the items,
        // given first" becomes item_index_past_the_items__given_first. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(DesignReader, TakesPropertiesInAnyOrder) {
    // The designer writes an index before or after its items; both stand.
    for (const char* at : {"    Caption = 'Pick'\n", "    OnClick = GroupClick\n"}) {
        TTestForm* f = Load(Replace(TestDesign, at, std::string(at) + "    ItemIndex = 2\n"));
        EXPECT_EQ(f->Group->ItemIndex(), 2) << at;
        // Loading must not run the click handler, not even in the second round, where OnClick
        // stands before the index in the design.
        EXPECT_EQ(f->GroupClicks, 0) << "a design's index is no pick";
    }
}

TEST_F(DesignReader, ScalesByTheScreensTextHeight) {
    // A design drawn where text stood twice as tall as here comes out at half size.
    const int here = Backend().TextHeight(TFont{});
    const std::string design =
        Replace(TestDesign, "TextHeight = 13", "TextHeight = " + std::to_string(2 * here));
    // The scale is here / (2 * here), so 400 becomes 200 and the button's height of 26 becomes 13,
    // whatever text height the backend reports. The form's own Left takes no part in it.
    TTestForm* f = Load(design);
    EXPECT_EQ(f->ClientWidth(), 200);
    EXPECT_EQ(f->ClientHeight(), 150);
    EXPECT_EQ(f->Left(), 10) << "the window's place stays";
    EXPECT_EQ(f->Button->Left(), 50);
    EXPECT_EQ(f->Button->Top(), 100);
    EXPECT_EQ(f->Button->Width(), 40);
    EXPECT_EQ(f->Button->Height(), 13);
    EXPECT_EQ(f->Group->Width(), 100);
    EXPECT_EQ(f->Label->Left(), 125);
    EXPECT_EQ(f->Label->Top(), 15);
}

TEST_F(DesignReader, KeepsTheDesignsSizesWhereTextHeightsAgree) {
    const int here = Backend().TextHeight(TFont{});
    TTestForm* f =
        Load(Replace(TestDesign, "TextHeight = 13", "TextHeight = " + std::to_string(here)));
    EXPECT_EQ(f->ClientWidth(), 400);
    EXPECT_EQ(f->Button->Left(), 100);
    EXPECT_EQ(f->Button->Width(), 80);
}

} // namespace
