#include "platform/qt/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/frame/tform1.h"

namespace {

using platform::Application;

// Qt does not unwind through its signal delivery: an error thrown out of a slot skips Qt's
// own cleanup (the event being delivered leaks, the button's release is cut short). Errors
// of the window's handlers must be shown from inside the slot, so a click that goes through
// no event handler at all (QAbstractButton::click) still shows them and returns normally.
TEST(SlotErrorsTest, HandlerErrorsAreShownWithoutLeavingTheSlot) {
    std::vector<QString> shown;
    Application::SetExceptionDisplay([&shown](const QString& message) { shown.push_back(message); });
    const struct {
        const char* name;
        void (*prepare)(TForm1&);
        TButton* TForm1::*button;
        const char* message;
    } cases[] = {
        {"rate text that is no number",
         [](TForm1& form) { form.Edit2->setText(QStringLiteral("abc")); }, &TForm1::Button1,
         "'abc' is not a valid floating point value"},
        {"pad caption that is no number",
         [](TForm1& form) {
             form.SpeedButton1->SetCaption(QStringLiteral("x"));
             form.Button2->setEnabled(true);
         },
         &TForm1::Button2, "'x' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        shown.clear();
        auto form = std::make_unique<TForm1>();
        c.prepare(*form);
        EXPECT_NO_THROW((form.get()->*c.button)->click()) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].toStdString(), c.message) << c.name;
        EXPECT_EQ(form->Mlp, nullptr) << c.name;
    }
    Application::SetExceptionDisplay([](const QString&) {});
}

}  // namespace
