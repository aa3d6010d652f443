#pragma once

// Double-precision cosine, identical on every platform (the C runtimes' own
// cos differ in the last bit between glibc and Windows).
//
// Proven correctly rounded for the angles ComputeCP forms, ThetaRadians(Theta)
// of every single-precision Theta: each was checked against MPFR. For other
// arguments the result is the fast path's where its error bound decides the
// rounding, and otherwise the quad-precision cosine rounded to double, which
// is correctly rounded for all but vanishingly rare arguments.
double Cosine(double x);
