#pragma once
// Conversions between the host's colour indexes and RGB values (0x00BBGGRR, red in the low byte).

// The RGB value of a colour code: 0 to 255 a host colour index (0 black), -22 black, -23 white,
// any other negative code c the system colour with index -1 - c, 256 and above an RGB value
// already, returned unchanged (so ByLayer, 256, comes back as 256).
unsigned long GetRGBColor(long code);

// The host colour index (1 to 254) whose palette colour has the smallest summed difference of red,
// green and blue from the RGB value; ties keep the lower index.
int GetNearestACI(unsigned long rgb);
// The same function under its second exported name.
int GetcolorIndex(unsigned long rgb);
