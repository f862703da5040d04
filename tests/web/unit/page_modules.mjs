// The page's modules that need no DOM, imported from the source tree.
export const pageModule = (name) => import(new URL(`../../../pc/web/page/js/${name}`, import.meta.url));
