/* Lists the parameters (patch:writable properties) that an LV2 plug-in offers, with the
   label, default and range a host shows for each, read through lilv the way LV2 hosts
   read them. lv2info shows ports but not these properties.

   Usage: lv2-parameters BUNDLE-FOLDER PLUGIN-URI
   Prints one line per parameter: URI <tab> label <tab> default <tab> minimum <tab> maximum,
   with "-" for anything the bundle leaves out. Exits 1 when the plug-in is not found. */

#include <lilv/lilv.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define RDFS "http://www.w3.org/2000/01/rdf-schema#"
#define LV2_CORE "http://lv2plug.in/ns/lv2core#"
#define LV2_PATCH "http://lv2plug.in/ns/ext/patch#"

static void print_value (LilvWorld* world, const LilvNode* subject, const char* predicate_uri)
{
    LilvNode* predicate = lilv_new_uri (world, predicate_uri);
    LilvNode* value = lilv_world_get (world, subject, predicate, NULL);

    if (value == NULL)
        fputs ("-", stdout);
    else if (lilv_node_is_float (value) || lilv_node_is_int (value))
        printf ("%g", (double) lilv_node_as_float (value));
    else
        fputs (lilv_node_as_string (value), stdout);

    lilv_node_free (value);
    lilv_node_free (predicate);
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf (stderr, "usage: %s BUNDLE-FOLDER PLUGIN-URI\n", argv[0]);
        return 2;
    }

    LilvWorld* world = lilv_world_new();

    /* The bundle's file URI; the path may hold blanks, which lilv escapes. */
    size_t length = strlen (argv[1]);
    char* folder = malloc (length + 2);
    memcpy (folder, argv[1], length + 1);
    if (length == 0 || folder[length - 1] != '/')
        strcat (folder, "/");

    LilvNode* bundle = lilv_new_file_uri (world, NULL, folder);
    lilv_world_load_bundle (world, bundle);

    LilvNode* plugin_uri = lilv_new_uri (world, argv[2]);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), plugin_uri);
    int result = 0;

    if (plugin == NULL)
    {
        fprintf (stderr, "no plug-in %s in %s\n", argv[2], argv[1]);
        result = 1;
    }
    else
    {
        LilvNode* writable = lilv_new_uri (world, LV2_PATCH "writable");
        LilvNodes* parameters = lilv_plugin_get_value (plugin, writable);

        LILV_FOREACH (nodes, i, parameters)
        {
            const LilvNode* parameter = lilv_nodes_get (parameters, i);
            lilv_world_load_resource (world, parameter);

            printf ("%s\t", lilv_node_as_uri (parameter));
            print_value (world, parameter, RDFS "label");
            putchar ('\t');
            print_value (world, parameter, LV2_CORE "default");
            putchar ('\t');
            print_value (world, parameter, LV2_CORE "minimum");
            putchar ('\t');
            print_value (world, parameter, LV2_CORE "maximum");
            putchar ('\n');
        }

        lilv_nodes_free (parameters);
        lilv_node_free (writable);
    }

    lilv_node_free (plugin_uri);
    lilv_node_free (bundle);
    free (folder);
    lilv_world_free (world);
    return result;
}
