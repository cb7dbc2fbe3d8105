// The one translation unit of the precompiled GoogleTest and GoogleMock header that every test
// target reuses (pindrow_test in cmake/PindrowTargets.cmake).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
