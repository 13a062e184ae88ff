#include "processor/ParameterCoding.h"
#include <gtest/gtest.h>
TEST (ParameterCoding, Smoke) { EXPECT_EQ (ParameterCoding::halfStepFromNormalised (0.5f), 1); }
