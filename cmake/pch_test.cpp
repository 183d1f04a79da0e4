// Anchor for the test binaries' precompiled header.
