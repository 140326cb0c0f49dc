#pragma once

class Page;
class Surface;

// Dotted lines across a picture of the page, along the edges of its printable area.
void DrawMarginGuides(const Page& page, Surface& sheet);
