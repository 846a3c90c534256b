// Lets a library build before its folder holds sources of its own.
