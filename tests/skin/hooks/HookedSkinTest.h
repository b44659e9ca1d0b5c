#pragma once

#include <gtest/gtest.h>

#include "skin/hooks/SkinManagerApiHook.h"
#include "tests/skin/hooks/HookTestManager.h"

// Wine's light style loaded as the skin, with every hook of the default
// options installed for the test and removed after it.
class HookedSkinTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.LoadLightStyle());
        GetSkinApiHook()->InstallHooks();
        ASSERT_TRUE(GetSkinApiHook()->IsInstalled());
    }
    void TearDown() override { GetSkinApiHook()->RemoveHooks(); }

    template <typename Function> static Function Real(int slot) {
        return reinterpret_cast<Function>(GetSkinApiHook()->GetRealFunction(slot));
    }

    HookTestManager manager;
};
