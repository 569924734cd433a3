/*
 * Installs the message box recorder before any test runs.
 */
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    kstest::InstallMessageBoxRecorder();
    return RUN_ALL_TESTS();
}
