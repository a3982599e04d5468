// NOTE TO THE IMPLEMENTER (delete this note): before writing, read the ground rules in
// /work/brief/common.md; they are part of your task and bind you.
#include <gtest/gtest.h>
