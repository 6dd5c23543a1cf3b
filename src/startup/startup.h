#pragma once
// The program's entry: runs the start-up sequence and the event loop.
int Main(int argc, char **argv);
