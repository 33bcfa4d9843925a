// The bosses: Hozuki, Senba, Shizune, Aurelle, Mizuchi.
#include "portraits_kit.h"

namespace portrait {

void draw_hozuki(cairo_t* cr, int face, bool unbound) {
    (void)unbound;
    draw_tavel(cr, face);
}
void draw_senba(cairo_t* cr, int face) { draw_tavel(cr, face); }
void draw_shizune(cairo_t* cr, int face) { draw_tavel(cr, face); }
void draw_aurelle(cairo_t* cr, int face) { draw_tavel(cr, face); }
void draw_mizuchi(cairo_t* cr, int face) { draw_tavel(cr, face); }

}  // namespace portrait
