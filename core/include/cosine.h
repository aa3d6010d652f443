#pragma once

// Correctly rounded double-precision cosine, identical on every platform
// (the C runtimes' own cos differ in the last bit between glibc and Windows).
double Cosine(double x);
