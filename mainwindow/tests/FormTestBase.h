#pragma once

#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "platform/portable/ScriptedDialogs.h"
#include "platform/tests/support/PumpUntil.h"
#include "platform/tests/support/RegistryTestBase.h"

// A test of the main window: the registry as RegistryTestBase keeps it, the
// application's title set, no box shown or answered yet; afterwards every
// scan thread has ended, so none outlives the test into the next.
class FormTestBase : public RegistryTestBase {
protected:
    void SetUp() override
    {
        RegistryTestBase::SetUp();
        Application().Title = "Quillmere";
        ScriptedDialogs::Shown().clear();
        ScriptedDialogs::WhileOpen(nullptr);
        ScriptedDialogs::PromptAnswers().clear();
        ScriptedDialogs::YesNoAnswers().clear();
        ScriptedDialogs::BrowseAnswers().clear();
    }

    void TearDown() override
    {
        PumpUntil([] { return TThread::InstanceCount() == 0; });
        RegistryTestBase::TearDown();
    }
};
