/* A shared library without the component entry point, for the runtime's tests. */
__attribute__((visibility("default"))) int NotAComponent(void) {
    return 1;
}
