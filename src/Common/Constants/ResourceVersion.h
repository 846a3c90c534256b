#pragma once

// The five screen definitions; each has its own scale factor (ResourcesParameters).
struct ResourceVersion {
    ResourceVersion() = delete;
    static constexpr int LOW = 0;
    static constexpr int SIMPLE = 1;
    static constexpr int HIGH = 2;
    static constexpr int WEB = 3;
    static constexpr int WEB_RETINA = 4;
};
