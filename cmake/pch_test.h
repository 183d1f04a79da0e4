#pragma once
// The test binaries' precompiled header: the shared one and the test framework, built without
// optimisation like the test sources themselves. Widget headers stay out: measured, a larger
// header made each test source slower to compile, not faster.
#include <pch.h>
#include <gtest/gtest.h>
