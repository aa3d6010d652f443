// The all-zero descriptor that ends the program's table of delay imports.
// The delay-load import library puts each library's descriptor in a section
// .text$2; the linker sorts .text$2z right after them, and the tools that read
// the table stop at a descriptor of zeros. The table is found through the
// directory entry that the build sets after the link. Aligned as the
// descriptors are (4), not as GCC aligns a 32-byte array (32), so that no
// padding comes between them and it.
[[gnu::section(".text$2z"), gnu::used]] alignas(4) extern const unsigned char kDelayImportEnd[32] = {};
