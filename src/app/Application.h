#pragma once

// Runs the learning program: start-up, message loop, shutdown. Returns the exit status.
int runQuorvel(int argc, char** argv);
