/*
 * Gives each test a fresh pair of forms and fails the test at teardown if the error hook received
 * anything, so the tests built on it need no error checks of their own.
 */
#pragma once

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "support/QtWidgets.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Starts the program as its entry does, without the loop: both forms, the main one shown.
class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::Application->SetErrorHook(
            [this](const std::string&, const std::string& message) { errors.push_back(message); });
        vcl::Application->CreateForm(Form1);
        vcl::Application->CreateForm(Form2);
        Form1->Show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The hook captures this fixture's address, so it must not outlive the fixture.
        vcl::Application->SetErrorHook(nullptr);
        vcl::Application->DestroyForms();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    static void Pick(vcl::TRadioGroup* group, int index) {
        testing_support::Click(testing_support::ItemOf(*group, index));
    }
    static void Press(vcl::TButton* button) {
        testing_support::Click(testing_support::WidgetOf(*button));
    }

    std::vector<std::string> errors;
};
