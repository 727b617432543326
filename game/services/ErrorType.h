// The kinds of problem the problem panel tells the player about.
#pragma once

enum class ErrorType { NoInternet = 1, ServerProblem = 2 };
