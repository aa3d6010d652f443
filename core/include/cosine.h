#pragma once

// Correctly rounded double-precision cosine, identical on every platform
// (the C runtimes' own cos differ in the last bit between glibc and Windows).
double Cosine(double x);

// Cosine's two ways. The fast one answers false when its error bound cannot
// decide the rounding, or for |x| >= 4096, infinities and NaNs; Cosine then
// takes the quad-precision cosine rounded to double.
bool FastCosine(double x, double& cosine);
double QuadCosine(double x);

// Which fast path Cosine takes: "fma" or "plain".
const char* CosinePath();
