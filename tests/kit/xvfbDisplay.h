// SPDX-License-Identifier: GPL-3.0-or-later
// A private virtual X display for tests that open real windows, started once
// for the whole test program.
#pragma once

#include <gtest/gtest.h>

#include "kit/privateXvfb.h"

class XvfbDisplay : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(xvfb_.Start()) << "Xvfb did not start (is it installed?)"; }
  void TearDown() override { xvfb_.Stop(); }

 private:
  PrivateXvfb xvfb_;
};
